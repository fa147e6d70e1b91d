// The advertisement sandbox: loading, the rewarded overlay's countdown and
// close, failures, and a key that it neither needs nor logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ServiceSettings.h"
#include "tests/engine/services/SandboxFixture.h"

namespace hf {
namespace {

// Takes the rewarded advertisement client from loading to closing and compares the event texts it
// sends with the full expected list, so a missing, extra or misplaced event fails. The fixture
// registers the receiver first; Setup() then gives the key and initialises, and Load() waits for
// the outcome. The countdown moves only as the runner runs frames. The last test checks the
// settings that supply the key, which has 40 + 1 + 45 characters.
const std::string kKey = std::string(40, 'k') + "-" + std::string(45, '7');  // 86 characters

class SandboxAds : public test::SandboxTest {
 protected:
  SandboxAds() {
    Ads().SetEventReceiver("Receiver", [this](const std::string& text) { events.push_back(text); });
  }
  SandboxAdsMediationClient& Ads() { return *services().Sandbox<SandboxAdsMediationClient>(); }
  void Setup(std::string key) {
    Ads().SetKey(std::move(key));
    Ads().Initialize();
  }
  // Waits two frames beyond the load delay, so the loaded or failed event has arrived when this
  // returns.
  void Load() {
    Ads().LoadRewarded();
    runner().RunSeconds(Ads().loadDelaySeconds + 0.2);
  }
  std::vector<std::string> events;
};

TEST_F(SandboxAds, SittingThroughTheCountdownApprovesTheRewardThenCloseHides) {
  Setup(kKey);
  Load();
  ASSERT_EQ(events, std::vector<std::string>{"LOADEDREWARDED"});
  ASSERT_TRUE(Ads().IsRewardedReady());
  Ads().ShowRewarded();
  EXPECT_TRUE(Ads().overlayOpen());
  EXPECT_FALSE(Ads().IsRewardedReady()) << "an advertisement plays once";
  double start = Ads().SecondsLeft();
  EXPECT_NEAR(start, Ads().adLengthSeconds, 0.2);
  runner().RunSeconds(2);
  // The tolerance of 0.2 s is two frames, as time moves in steps of 0.1 s.
  EXPECT_NEAR(Ads().SecondsLeft(), start - 2, 0.2);
  // Two seconds have already run, so another full length goes well past the end of the countdown.
  runner().RunSeconds(Ads().adLengthSeconds);
  EXPECT_TRUE(Ads().rewardApproved());
  EXPECT_TRUE(Ads().overlayOpen()) << "the overlay waits for the player to close it";
  Ads().CloseOverlay();
  runner().RunFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"LOADEDREWARDED", "DISPLAYEDREWARDED",
                                              "REWARDAPPROVEDINFO|1", "HIDDENREWARDED"}));
}

TEST_F(SandboxAds, ClosingEarlyGivesNoReward) {
  Setup(kKey);
  Load();
  Ads().ShowRewarded();
  runner().RunSeconds(1);
  Ads().CloseOverlay();
  // Runs past the point where the countdown would have ended, to show that a closed advertisement
  // earns nothing later.
  runner().RunSeconds(Ads().adLengthSeconds + 1);
  EXPECT_FALSE(Ads().rewardApproved());
  EXPECT_EQ(events,
            (std::vector<std::string>{"LOADEDREWARDED", "DISPLAYEDREWARDED", "HIDDENREWARDED"}));
}

TEST_F(SandboxAds, LoadsWithAnyKeyOrNoneButNotBeforeInitialise) {
  // A stand-in on this machine has no account, so the key is not its business.
  struct Case {
    const char* name;
    std::string key;
    bool initialise;
    const char* event;
    int errors;
  };
  const std::string secret = std::string(85, 'S');  // not a well-formed key
  for (const Case& c : {Case{"no key", "", true, "LOADEDREWARDED", 0},
                        Case{"malformed key", secret, true, "LOADEDREWARDED", 0},
                        Case{"not initialised", kKey, false, "LOADREWARDEDFAILED", 1}}) {
    SCOPED_TRACE(c.name);
    Restart();
    events.clear();
    // The restart brings a new client, so the receiver set by the constructor has to be registered
    // again.
    Ads().SetEventReceiver("Receiver", [this](const std::string& t) { events.push_back(t); });
    test::QuietLog log;
    Ads().SetKey(c.key);
    if (c.initialise) Ads().Initialize();
    // Without Initialize() the load is still answered, by a failure event and one logged error.
    Load();
    EXPECT_EQ(events, std::vector<std::string>{c.event});
    EXPECT_EQ(log.Errors(), c.errors);
    // Searching for an empty string matches at position 0 in any text, so the case without a key
    // must skip this check.
    if (!c.key.empty()) {
      for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(c.key), std::string::npos);
    }
  }
}

TEST_F(SandboxAds, ConfiguredLoadFailuresAreFollowedByASuccessfulLoad) {
  Setup(kKey);
  // The first load uses up the one failure and the second succeeds.
  Ads().failLoads = 1;
  Load();
  Load();
  EXPECT_EQ(events, (std::vector<std::string>{"LOADREWARDEDFAILED", "LOADEDREWARDED"}));
  test::QuietLog log;
  Ads().ShowBanner(BannerPosition::BottomCenter);
  EXPECT_TRUE(Ads().bannerVisible());
  Ads().HideBanner();
  EXPECT_FALSE(Ads().bannerVisible());
}

TEST(ServiceSettings, EnvironmentOverridesTheAssetAndKeysAreChecked) {
  test::ScopedEnv probe("HOOPFLING_PROBE_URL", "http://127.0.0.1:9/probe");
  // Both variables must be set before Current() reads the settings.
  test::ScopedEnv key("HOOPFLING_MEDIATION_KEY", kKey.c_str());
  ServiceSettings s = ServiceSettings::Current();
  EXPECT_EQ(s.probeUrl, "http://127.0.0.1:9/probe");
  EXPECT_EQ(s.mediationKey, kKey);
  EXPECT_TRUE(ServiceSettings::IsWellFormedMediationKey(kKey));
  // One character short: 85 instead of 86.
  EXPECT_FALSE(ServiceSettings::IsWellFormedMediationKey(kKey.substr(1)));
  // The length is 86 again, so something other than length makes this key ill-formed.
  EXPECT_FALSE(ServiceSettings::IsWellFormedMediationKey(kKey.substr(1) + "_"));
}

}  // namespace
}  // namespace hf
