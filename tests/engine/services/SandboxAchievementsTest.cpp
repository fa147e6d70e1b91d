// The achievements sandbox: unlocks that survive a restart, sign-in that can
// fail, the overlay's rows; and the games service and social network
// sandboxes' asynchronous calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/services/SandboxFixture.h"

namespace hf {
namespace {

// Drives the sandbox achievements, games service and social clients through an engine whose runner
// advances 0.1 s a frame, so delays pass by running frames and not by sleeping. Handlers append
// what they hear to local vectors, and comparing a whole vector checks both the number and the
// order of the answers. Restart() builds a new engine on the same data folder, which is how the
// tests tell stored state from state in memory.
class SandboxAchievements : public test::SandboxTest {
 protected:
  // Looks the client up on each call, so code after Restart() reaches the new run's client and not
  // a reference from the old one.
  SandboxAchievementsClient& Library() { return *services().Sandbox<SandboxAchievementsClient>(); }
};

TEST_F(SandboxAchievements, UnlocksAreKeptOnceAndSurviveARestart) {
  Library().Unlock("BigMoney");
  Library().Unlock("FiveGuys");
  Library().Unlock("BigMoney");
  EXPECT_EQ(Library().Unlocked(), (std::vector<std::string>{"BigMoney", "FiveGuys"}));
  // Requests are counted apart from unlocks: three calls, but only two identifiers kept.
  EXPECT_EQ(Library().UnlockRequests(), 3);
  Restart();
  EXPECT_TRUE(Library().IsUnlocked("BigMoney"));
  EXPECT_TRUE(Library().IsUnlocked("FiveGuys"));
  EXPECT_FALSE(Library().IsUnlocked("SlamDunk"));
}

TEST_F(SandboxAchievements, DamagedUnlockFileIsKeptAsideAndTheGameGoesOn) {
  // In turn: a string where the list belongs, a number among the names, a list at the top level,
  // and text cut off inside a key.
  for (const char* text :
       {R"({"unlocked":"BigMoney"})", R"({"unlocked":["BigMoney",3]})", "[]", "{\"unl"}) {
    SCOPED_TRACE(text);
    // Without an empty folder, files left by the previous round would upset the count of two
    // below.
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      std::filesystem::remove(e.path());
    ASSERT_TRUE(WriteFileAtomically(Dir() / SandboxAchievementsClient::kUnlockFile, text));
    // Must exist before Restart() to catch the error that loading the damaged file logs.
    test::QuietLog log;
    Restart();
    EXPECT_FALSE(Library().IsUnlocked("FiveGuys"));
    EXPECT_EQ(log.Errors(), 1);
    Library().Unlock("FiveGuys");
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 2u) << "the damaged file beside the new one";
    EXPECT_EQ(entries[0], SandboxAchievementsClient::kUnlockFile);
    EXPECT_NE(entries[1].find(".corrupt-"), std::string::npos);
  }
}

TEST_F(SandboxAchievements, SignInFailsAsConfiguredThenSucceedsAndEveryHandlerHears) {
  // Makes just the next attempt fail; the one after it succeeds.
  Library().failSignIns = 1;
  std::vector<bool> heard;
  uint64_t id = Library().AddSignedInChanged([&](bool in) { heard.push_back(in); });
  Library().SignIn();
  Library().SignIn();  // while one runs: the same attempt
  EXPECT_TRUE(heard.empty()) << "sign-in completes in a later frame";
  runner().RunSeconds(Library().signInDelaySeconds + 0.2);
  // A single false for two SignIn() calls shows that the second joined the running attempt.
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(Library().IsSignedIn());
  Library().SignIn();
  runner().RunSeconds(Library().signInDelaySeconds + 0.2);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Library().IsSignedIn());
  // The handler refers to the local `heard`, so it is removed before that vector goes away.
  Library().RemoveSignedInChanged(id);
}

TEST_F(SandboxAchievements, OverlayListsTheCatalogueWithStateAndOpensOnlyWhenSignedIn) {
  Library().SetCatalog({{{"A", "First", ""}, {"B", "Second", ""}}});
  Library().Unlock("B");
  Library().Unlock("Extra");
  {
    test::QuietLog log;
    Library().ShowAchievements();
    EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::None);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not signed in"), 1);
  }
  Library().SignIn();
  runner().RunSeconds(Library().signInDelaySeconds + 0.2);
  Library().ShowAchievements();
  EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::Achievements);
  auto rows = Library().Rows();
  // Two catalogue rows in their own order, then "Extra": 2 + 1 = 3.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].title, "First");
  EXPECT_FALSE(rows[0].unlocked);
  EXPECT_TRUE(rows[1].unlocked);
  EXPECT_EQ(rows[2].id, "Extra") << "unlocks the catalogue lacks are still listed";
  Library().CloseOverlay();
  EXPECT_EQ(Library().overlay(), SandboxAchievementsClient::Overlay::None);
}

TEST_F(SandboxAchievements, ShippedCatalogueNamesEveryAchievement) {
  auto rows = Library().Rows();
  // Nothing was unlocked in this new folder, so no row comes from outside the catalogue.
  EXPECT_EQ(rows.size(), 11u);
}

TEST_F(SandboxAchievements, GamesServiceAuthenticatesOnlyOnceInitialisedAndActive) {
  auto& service = *services().Sandbox<SandboxGamesPlatformClient>();
  std::vector<bool> outcomes;
  // Called before Initialize() and Activate(), yet the handler is still answered, with false; that
  // is the first of the three outcomes.
  service.Authenticate([&](bool ok) { outcomes.push_back(ok); });
  runner().RunSeconds(service.authDelaySeconds + 0.2);
  service.Initialize({});
  service.Activate();
  service.failAuthentications = 1;
  service.Authenticate([&](bool ok) { outcomes.push_back(ok); });
  runner().RunSeconds(service.authDelaySeconds + 0.2);
  service.Authenticate([&](bool ok) { outcomes.push_back(ok); });
  runner().RunSeconds(service.authDelaySeconds + 0.2);
  EXPECT_EQ(outcomes, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(service.IsAuthenticated());
}

TEST_F(SandboxAchievements, SocialClientReportsTheGameHiddenAndShownAroundItsScreens) {
  auto& social = *services().Sandbox<SandboxSocialClient>();
  bool initialised = false;
  std::vector<bool> shown;
  social.Init([&] { initialised = true; }, [&](bool s) { shown.push_back(s); });
  runner().RunSeconds(social.initDelaySeconds + 0.2);
  ASSERT_TRUE(initialised);
  social.OpenOverlay();
  social.OpenOverlay();
  runner().Step();
  social.CloseOverlay();
  runner().Step();
  // Opening twice reports hidden once, and closing reports shown once.
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace hf
