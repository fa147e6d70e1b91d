// The advertisement manager: the rewarded state machine driven by the
// library's texts, the between-games counter, banners and the removal of
// advertisements, and whole advertisements through the sandbox overlay.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/AdsManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace hf {
namespace {

// Checks the advertisement manager from both sides: by handing it the library's event texts
// directly, and by letting the sandbox library load, show and close advertisements in simulated
// time. The manager takes its key from the environment and starts the first load in its first
// frame, so a key, a replacement library or a planned load failure must be in place before
// Manager() is called. Readiness is shared through the static AdsMediation::IsRewardedAdsReady,
// while the reward callback is held by the manager until it is granted or dropped. The tests count
// granted rewards in the fixture.
const std::string kKey = std::string(43, 'a') + "-" + std::string(42, '9');

class AdsManagerTest : public test::ServicesTest {
 protected:
  // The key is set while the fixture is built, ahead of the manager's first frame, which reads it.
  AdsManagerTest() : key_("HOOPFLING_MEDIATION_KEY", kKey.c_str()) {}
  SandboxAdsMediationClient& Library() { return *services().Sandbox<SandboxAdsMediationClient>(); }
  // Each call also advances a frame, so tests call it once and keep the pointer.
  AdsManager* Manager() {
    AdsManager* m = AdsManager::Instance();
    runner().Step();  // first frame: key, initialise, receiver, first load
    return m;
  }
  // The 0.2 seconds on top of the load delay give the library's report time to reach the manager.
  void WaitForLoad() { runner().RunSeconds(Library().loadDelaySeconds + 0.2); }
  int rewards = 0;
  std::function<void()> Reward() {
    return [this] { ++rewards; };
  }

 private:
  test::ScopedEnv key_;
};

// One frame starts the loads but finishes none: the interstitial has been asked for, while the
// rewarded advertisement becomes ready after the load delay.
TEST_F(AdsManagerTest, StartUpHandsTheLibraryItsKeyAndLoadsTheFirstAdvertisement) {
  AdsManager* manager = Manager();
  EXPECT_EQ(manager->gameObject().name(), "AdsManager");
  EXPECT_EQ(Library().receiverName(), "AdsManager");
  EXPECT_EQ(Library().preloadedInterstitials().size(), 1u);
  EXPECT_FALSE(AdsMediation::IsRewardedAdsReady->Value());
  WaitForLoad();
  EXPECT_TRUE(AdsMediation::IsRewardedAdsReady->Value());
}

// A library of a real account: like the sandbox, but it needs the account's key.
class KeyedLibrary : public SandboxAdsMediationClient {
 public:
  using SandboxAdsMediationClient::SandboxAdsMediationClient;
  bool RequiresKey() const override { return true; }
  // Records the call before passing it on, so a test can tell a library that was never started
  // from one that has merely loaded nothing.
  void Initialize() override {
    initialised = true;
    SandboxAdsMediationClient::Initialize();
  }
  bool initialised = false;
};

TEST_F(AdsManagerTest, TheSandboxNeedsNoKeyAndARealLibraryIsLeftAloneWithoutAGoodOne) {
  struct Case {
    const char* name;
    bool keyed;
    const char* key;  // null: none configured
    bool loads;
  };
  // One character short is enough: the good key has 43 + 1 + 42 = 86 characters and this one 85.
  const std::string malformed = kKey.substr(1);
  for (const Case& c : {Case{"sandbox, no key", false, nullptr, true},
                        Case{"real library, no key", true, nullptr, false},
                        Case{"real library, malformed key", true, malformed.c_str(), false},
                        Case{"real library, good key", true, kKey.c_str(), true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    // Replaces the fixture's good key for this case, or removes it when the case has none.
    test::ScopedEnv key("HOOPFLING_MEDIATION_KEY", c.key);
    KeyedLibrary* keyed = nullptr;
    if (c.keyed) {
      auto library = std::make_unique<KeyedLibrary>(services().clock());
      // The plain pointer is taken before ownership moves to the services, and is used within this
      // case alone, as the next one restarts them.
      keyed = library.get();
      // Installed before Manager(), whose first frame decides whether the library is initialised.
      services().Install(std::move(library));
    }
    test::QuietLog log;
    Manager();
    WaitForLoad();
    EXPECT_EQ(AdsMediation::IsRewardedAdsReady->Value(), c.loads);
    if (keyed) {
      EXPECT_EQ(keyed->initialised, c.loads);
    }
    EXPECT_EQ(log.Errors(), c.loads ? 0 : 1);
    // No log entry may contain the key. The malformed key is the good one without its first
    // character, so this search finds either of them in full.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(malformed), std::string::npos);
  }
}

// The texts go straight to the manager, so the state changes are seen without the sandbox's
// timing. A pending callback ends in one of three ways here: the reward uses it up, the close
// drops it, or a failed load drops it.
TEST_F(AdsManagerTest, RewardedStateFollowsTheLibrarysTexts) {
  AdsManager* m = Manager();
  std::vector<bool> heard;
  auto sub = AdsMediation::IsRewardedAdsReady->Subscribe([&](bool v) { heard.push_back(v); });
  m->onAdEventReceived("LOADEDREWARDED");
  m->onAdEventReceived("LOADEDREWARDED");
  EXPECT_TRUE(AdsMediation::IsRewardedAdsReady->Value()) << "two loaded events leave it ready";
  // The leading false is the current value, delivered on subscribing; the two loaded texts then
  // add a single true.
  EXPECT_EQ(heard, (std::vector<bool>{false, true})) << "the repeat notifies nobody";

  m->ShowRewardedAdMediation(Reward());
  m->onAdEventReceived("REWARDAPPROVEDINFO|10");
  EXPECT_EQ(rewards, 1);
  m->onAdEventReceived("HIDDENREWARDED");
  EXPECT_FALSE(AdsMediation::IsRewardedAdsReady->Value());
  EXPECT_FALSE(m->hasPendingReward());
  m->onAdEventReceived("REWARDAPPROVEDINFO|10");
  EXPECT_EQ(rewards, 1) << "a stray reward after the close grants nothing";

  m->ShowRewardedAdMediation(Reward());
  m->onAdEventReceived("REWARDAPPROVEDINFO|10");
  // The first approval used up the callback, so the count goes from 1 to 2 and not to 3.
  m->onAdEventReceived("REWARDAPPROVEDINFO|10");
  EXPECT_EQ(rewards, 2) << "one advertisement, one reward";

  m->ShowRewardedAdMediation(Reward());
  m->onAdEventReceived("LOADREWARDEDFAILED");
  EXPECT_FALSE(m->hasPendingReward());
  m->onAdEventReceived("SOMETHINGELSE");
  m->ShowRewardedAdMediation(nullptr);
  EXPECT_FALSE(m->hasPendingReward()) << "no callback, nothing remembered";
}

TEST_F(AdsManagerTest, WatchedToTheEndRewardsOnceAndClosedEarlyRewardsNothing) {
  AdsManager* m = Manager();
  WaitForLoad();
  m->ShowRewardedAdMediation(Reward());
  ASSERT_TRUE(Library().overlayOpen());
  runner().RunSeconds(Library().adLengthSeconds + 0.2);
  EXPECT_EQ(rewards, 1) << "reward granted when the countdown ends";
  Library().CloseOverlay();
  // The close reaches the manager within these frames, which clears readiness and asks for the
  // next advertisement.
  runner().RunFrames(2);
  EXPECT_FALSE(AdsMediation::IsRewardedAdsReady->Value());
  WaitForLoad();
  ASSERT_TRUE(AdsMediation::IsRewardedAdsReady->Value())
      << "the next one was loaded after the close";

  m->ShowRewardedAdMediation(Reward());
  runner().RunSeconds(1);
  Library().CloseOverlay();
  // A full advertisement length passes after the early close, so a countdown still running would
  // show up as a second reward.
  runner().RunSeconds(Library().adLengthSeconds);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, WithNoneReadyNothingShowsAndTheCallbackWaitsForTheNextAdvertisement) {
  // Set before the manager exists, because its first frame already starts the load that has to
  // fail.
  Library().failLoads = 1;
  test::QuietLog log;
  AdsManager* m = Manager();
  WaitForLoad();  // the first load failed; the manager asked for another
  // The failure was reported before this request, so the callback stays; a failed load reported
  // afterwards would drop it.
  m->ShowRewardedAdMediation(Reward());
  EXPECT_FALSE(Library().overlayOpen());
  EXPECT_TRUE(m->hasPendingReward());
  EXPECT_EQ(log.Count(LogLevel::Message, "no rewarded advertisement"), 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, EnablingTheReadinessComponentReadsTheLibrary) {
  Manager();
  // A wrong value is planted so that the false read below must come from enabling the component,
  // not from the starting state.
  AdsMediation::IsRewardedAdsReady->SetValue(true);
  GameObject* screen = GameObject::Create("Screen");
  screen->AddComponent<AdsMediation>();
  EXPECT_FALSE(AdsMediation::IsRewardedAdsReady->Value()) << "nothing loaded yet";
  screen->SetActive(false);
  WaitForLoad();
  AdsMediation::IsRewardedAdsReady->SetValue(false);  // a stale value, as if a report was missed
  screen->SetActive(true);
  EXPECT_TRUE(AdsMediation::IsRewardedAdsReady->Value())
      << "an advertisement loaded earlier is offered, though no new report comes";
}

// The counter goes back to 0 at exactly 3: 2 and 4 stay as they are, and 3 stays 3 once
// advertisements are removed.
TEST_F(AdsManagerTest, BetweenGamesCounterAndBannersRespectTheRemovalOfAdvertisements) {
  struct Case {
    bool removed;
    int counter, after;
  };
  const Case cases[] = {{false, 2, 2}, {false, 3, 0}, {false, 4, 4}, {true, 3, 3}};
  AdsManager* m = Manager();
  test::QuietLog log;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "removed " << c.removed << ", counter " << c.counter);
    player.record.hasRemoveAds = c.removed;
    player.gamesForAds = c.counter;
    m->ShowAd();
    EXPECT_EQ(player.gamesForAds, c.after);
    // The banner is first put in the opposite state directly through the library, here and before
    // the hiding below, so the result shows whether the manager acted.
    Library().HideBanner();
    m->ShowGameplayBannerAdMediation();
    EXPECT_EQ(Library().bannerVisible(), !c.removed);
    Library().ShowBanner(BannerPosition::BottomCenter);
    m->HideBannerAd();
    EXPECT_EQ(Library().bannerVisible(), c.removed) << "hiding is also skipped when removed";
  }
  player.record.hasRemoveAds = true;
  WaitForLoad();
  m->ShowRewardedAdMediation(Reward());
  runner().RunSeconds(Library().adLengthSeconds + 0.2);
  EXPECT_EQ(rewards, 1) << "rewarded advertisements stay available";
}

}  // namespace
}  // namespace hf
