// Achievement checks, sign-in for the overlays, the games service and the
// social network's pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/DataDirectory.h"
#include "game/services/AchievementManager.h"
#include "game/services/GameServicesManager.h"
#include "game/services/SocialNetworkManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace hf {
namespace {

// Runs the achievement, games service and social managers against sandbox clients and reads the
// outcome back from those clients. A test first prepares the player's data or the sandbox's
// failures, then starts a manager, then moves time with the runner, because sign-ins and
// connections are answered after a delay. That order matters most for the achievement manager: it
// is created by the first call to Manager() and runs its checks as soon as it is enabled, so
// catalogues and coins must be set before that call. Tables that need a clean state per case
// restart the services, after which the next call creates a new manager.
class AchievementsTest : public test::ServicesTest {
 protected:
  SandboxAchievementsClient& Library() { return *services().Sandbox<SandboxAchievementsClient>(); }
  AchievementManager* Manager() {
    if (!manager_)
      manager_ = GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    return manager_.Get();
  }

 private:
  Handle<AchievementManager> manager_;  // absent again after a restart
};

// The values sit one below and exactly at a threshold: 499 coins give three unlocks and 500 adds
// the fourth, 24 endless wins give four and 25 adds the fifth. The vectors are compared in order,
// so the sequence of unlocks counts too.
TEST_F(AchievementsTest, ThresholdChainsStopAtTheFirstUnmetThreshold) {
  using V = std::vector<std::string>;
  struct Case {
    bool endless;
    int value;
    V unlocked;
  };
  const Case cases[] = {
      {false, 49, {}},
      {false, 50, {"ShowMeTheMoney"}},
      {false, 499, {"ShowMeTheMoney", "GettingTheBread", "BigMoney"}},
      {false, 500, {"ShowMeTheMoney", "GettingTheBread", "BigMoney", "HighestPaid"}},
      {true, 4, {}},
      {true, 24, {"FiveGuys", "GettingBetter", "StarPlayer", "TwentyOverTwenty"}},
      {true, 25, {"FiveGuys", "GettingBetter", "StarPlayer", "TwentyOverTwenty", "SlamDunk"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.endless ? "endless " : "coins ") << c.value);
    // The unlock file goes before the restart, so that the services come up without the
    // achievements of the previous case.
    std::filesystem::remove(DataDirectory::PathOf(SandboxAchievementsClient::kUnlockFile));
    Restart();
    player.skinCatalogue = {0};  // not owned: no collection achievement muddles the list
    player.trailCatalogue = {0};
    if (c.endless)
      Manager()->EndlessWinsCheck(c.value);
    else
      Manager()->UpdateCoinCount(c.value);
    EXPECT_EQ(Library().Unlocked(), c.unlocked);
  }
}

// The request counts follow from the coins: 499 passes three thresholds, so enabling makes 3
// requests, and the changes to 300 and back to 499 make 3 each, 9 in total. Requests are counted
// even when the achievement is already unlocked.
TEST_F(AchievementsTest, WatchesCoinsForItsLifeAndEquippedLooksWhileEnabled) {
  player.skinCatalogue = {0, 1};
  player.trailCatalogue = {0};
  player.coinsLive.SetValue(499);
  AchievementManager* manager = Manager();  // enabling: every check runs with current values
  EXPECT_EQ(Library().UnlockRequests(), 3);
  EXPECT_EQ(AchievementManager::TryGet(), manager);
  player.coinsLive.SetValue(300);
  player.coinsLive.SetValue(499);
  EXPECT_EQ(Library().UnlockRequests(), 9) << "requested again on every change";
  EXPECT_FALSE(Library().IsUnlocked("HighestPaid"));

  player.record.skins = {0, 1};
  // The owned skins are filled in first, because the check set off by this change compares them
  // with the catalogue.
  player.equippedSkin.SetValue(1);
  EXPECT_TRUE(Library().IsUnlocked("AllStar"));
  player.record.trails = {0};
  manager->SetEnabled(false);
  // Two different values are written, so at least one of them is a real change whatever trail was
  // equipped before.
  player.equippedTrail.SetValue(0);
  player.equippedTrail.SetValue(3);
  EXPECT_FALSE(Library().IsUnlocked("Kaleidoscope")) << "looks are not watched while disabled";
  player.coinsLive.SetValue(500);
  EXPECT_TRUE(Library().IsUnlocked("HighestPaid")) << "coins are watched until destroyed";
  manager->SetEnabled(true);
  // Counted after enabling, since enabling runs the checks again and makes requests of its own.
  int before = Library().UnlockRequests();
  // 50 coins reach just the first threshold, so one watch makes one request; a second watch left
  // by the repeated enabling would make it two.
  player.coinsLive.SetValue(50);
  EXPECT_EQ(Library().UnlockRequests(), before + 1) << "one coin watch, however often enabled";
}

// Ownership is compared as a set: {2, 0, 1} satisfies the catalogue {0, 1, 2}. The missing item is
// tried at both ends, which a loop that skips the first or last entry would not notice. An empty
// catalogue counts as complete.
TEST_F(AchievementsTest, CollectionAchievementsNeedEveryCatalogueItem) {
  struct Case {
    const char* name;
    std::vector<int> catalogue, owned;
    bool earned;
  };
  const Case cases[] = {
      {"empty catalogue", {}, {}, true},
      {"all owned", {0, 1, 2}, {2, 0, 1}, true},
      {"first missing", {0, 1, 2}, {1, 2}, false},
      {"last missing", {0, 1, 2}, {0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(DataDirectory::PathOf(SandboxAchievementsClient::kUnlockFile));
    Restart();
    // Skins and trails get the same data, so one expected value serves both achievements.
    player.skinCatalogue = player.trailCatalogue = c.catalogue;
    player.record.skins = player.record.trails = c.owned;
    Manager()->CheckIfHaveAllCharacters();
    Manager()->CheckIfHaveAllTrails();
    EXPECT_EQ(Library().IsUnlocked("AllStar"), c.earned);
    EXPECT_EQ(Library().IsUnlocked("Kaleidoscope"), c.earned);
  }
}

TEST_F(AchievementsTest, ShowingAchievementsSignsInFirstAndAFailedSignInIsRetriedOnTheNextRequest) {
  Library().failSignIns = 1;
  GameServicesManager* manager = GameServicesManager::Instance();
  EXPECT_EQ(manager->gameObject().name(), "GameServicesManager");
  manager->ShowAchievements();
  // The sandbox answers a sign-in after its delay; the extra 0.2 seconds leave frames for the
  // manager to act on the answer.
  runner().RunSeconds(Library().signInDelaySeconds + 0.2);
  EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::None)
      << "a failed sign-in shows nothing";
  manager->ShowAchievements();
  // Still nothing, because this request has just begun the second sign-in and its overlay waits
  // for the answer.
  EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::None);
  runner().RunSeconds(Library().signInDelaySeconds + 0.2);
  EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::Achievements);
  EXPECT_EQ(Library().SignInAttempts(), 2);

  Library().CloseOverlay();
  manager->ShowLeaderboards();  // signed in now: at once, no new sign-in
  EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::Leaderboards);
  EXPECT_EQ(Library().SignInAttempts(), 2);
}

// Both requests are made before any time passes, so the sign-in begun by the first is still open
// when the second arrives. The manager keeps one action for the end of the sign-in, and the later
// one wins.
TEST_F(AchievementsTest, ASecondRequestDuringASignInReplacesThePendingAction) {
  GameServicesManager* manager = GameServicesManager::Instance();
  manager->ShowAchievements();
  manager->ShowLeaderboards();
  runner().RunSeconds(Library().signInDelaySeconds + 0.2);
  EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::Leaderboards);
}

TEST_F(AchievementsTest, SecondGameServicesManagerDestroysItself) {
  GameServicesManager* first = GameServicesManager::Instance();
  GameObject* second = GameObject::Create("Another");
  second->AddComponent<GameServicesManager>();
  // A frame runs before the lookup, so that the duplicate's removal can take effect. The whole
  // object has to go, not just the component.
  runner().Step();
  EXPECT_EQ(GameServicesManager::Instance(), first);
  EXPECT_EQ(Engine::Get().Find("Another"), nullptr);
}

// The first connection attempt, made by Init, is set to fail. Asking for achievements while
// offline shows nothing and starts attempt two, which succeeds, and from then on a request opens
// its overlay at once.
TEST_F(AchievementsTest, GamesServiceShowsOverlaysOnlyWhenConnectedAndReconnectsOtherwise) {
  auto& service = *services().Sandbox<SandboxGamesPlatformClient>();
  service.failAuthentications = 1;
  GamesPlatformManager::Init();
  EXPECT_TRUE(service.initialized());
  EXPECT_TRUE(service.active());
  runner().RunSeconds(service.authDelaySeconds + 0.2);
  EXPECT_FALSE(*GamesPlatformManager::IsConnectedToGamesPlatform);
  GamesPlatformManager::ShowAchievements();
  EXPECT_EQ(service.overlay(), SandboxGamesPlatformClient::Overlay::None);
  EXPECT_EQ(service.AuthenticationAttempts(), 2) << "showing while offline connects again";
  runner().RunSeconds(service.authDelaySeconds + 0.2);
  EXPECT_TRUE(*GamesPlatformManager::IsConnectedToGamesPlatform);
  GamesPlatformManager::ShowLeaderboardsUI("weekly");
  EXPECT_EQ(service.overlay(), SandboxGamesPlatformClient::Overlay::Leaderboards);
  EXPECT_EQ(service.overlayLeaderboard(), "weekly");
}

TEST_F(AchievementsTest, SocialScreensStopTheGameAndResumeAtTheFastForwardSpeed) {
  auto& social = *services().Sandbox<SandboxSocialClient>();
  GameObject::Create("Social")->AddComponent<SocialNetworkManager>();
  runner().RunSeconds(social.initDelaySeconds + 0.2);
  ASSERT_TRUE(social.IsInitialized());
  // Starting from a scale of 0 tells the two behaviours apart: restoring the earlier scale would
  // leave the game stopped after the overlay closes.
  Time::SetTimeScale(0);  // the player had paused
  social.OpenOverlay();
  // The manager gets one frame after each overlay change before the time scale is read.
  runner().Step();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  social.CloseOverlay();
  runner().Step();
  EXPECT_EQ(Time::TimeScale(), player.fastForward) << "not the scale from before";
  EXPECT_EQ(social.InitCalls(), 1);
  GameObject::Create("Social2")->AddComponent<SocialNetworkManager>();
  EXPECT_EQ(social.InitCalls(), 1) << "a second manager neither initialises nor stays";
}

}  // namespace
}  // namespace hf
