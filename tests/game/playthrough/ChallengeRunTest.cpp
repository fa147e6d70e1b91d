// Challenge mode as a first-time player meets it: the main menu's play button
// opens the list, level 1 starts from its entry, the level's stored winning
// drag (played with the pointer) brings the success screen and its stars, the
// next-level button goes on to level 2 and, won as well, to level 3; there the
// pause screen stops the game and its menu button goes back to the main menu,
// where the list now offers level 3.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/devtools/KnownShots.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "game/ui/UIStars.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

class ChallengeRunTest : public PlaythroughTest {
 protected:
  static int ShownStars() {
    UIStars* tally = UIStars::TryGet();
    int shown = 0;
    if (tally)
      for (const Handle<GameObject>& star : tally->stars)
        shown += star && star->activeInHierarchy();
    return shown;
  }
  /// Waits for a ragdoll of a newly loaded level (not `previous`).
  Ragdoll* WaitForLevel(const Handle<Ragdoll>& previous) {
    Ragdoll* next = nullptr;
    Driver().WaitUntil(
        "the level's ragdoll",
        [&] {
          next = Ragdoll::Find();
          return next && next != previous.Get() && !next->hasLaunched && !next->IsInCannon;
        },
        15);
    return next;
  }
};

TEST_F(ChallengeRunTest, TwoWonLevelsLeadToLevelThreeAndThePauseScreenBackToTheMenu) {
  Start();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1"))
      << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  Level& level = ServiceLocator::Locate<Level>();
  EXPECT_EQ(level.mode, Level::Mode::Challenge);
  Player& player = ServiceLocator::Locate<Player>();

  Handle<Ragdoll> previous;
  for (int index = 0; index < 2; ++index) {
    SCOPED_TRACE("level " + std::to_string(index + 1));
    Ragdoll* ragdoll = WaitForLevel(previous);
    ASSERT_NE(ragdoll, nullptr) << Driver().failure();
    previous = ragdoll;
    EXPECT_EQ(level.lastLoadedChallenge, index);
    auto win = KnownShots::ChallengeWin(index);
    ASSERT_TRUE(win.has_value()) << "no stored winning drag";
    Shoot(*ragdoll, win->drag);
    ASSERT_TRUE(Driver().WaitForScreen("UISuccess")) << Driver().failure();
    EXPECT_TRUE(player.IsStarAcquired(index, win->star - 1)) << "the win is recorded";
    // The tally counts the shot's stars onto the screen, one a second.
    EXPECT_TRUE(Driver().WaitUntil(
        "the star tally", [&] { return ShownStars() == win->star; }, win->star + 2.0))
        << ShownStars() << " stars shown";
    ASSERT_TRUE(Driver().Click("UISuccess/Panel/Next Button")) << Driver().failure();
    ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  }
  ASSERT_NE(WaitForLevel(previous), nullptr) << Driver().failure();
  EXPECT_EQ(level.lastLoadedChallenge, 2);

  ASSERT_TRUE(Driver().Click("UILevelHUD/Top Bar/Pause Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelSettings")) << Driver().failure();
  EXPECT_EQ(Time::TimeScale(), 0) << "the pause screen stops the game";
  ASSERT_TRUE(Driver().Click("UILevelSettings/Panel/Menu Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(GameEngine().scenes().GetSceneByName("LevelScreens"), nullptr);

  // The list now starts level 3 from its entry.
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 3"))
      << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  EXPECT_EQ(level.lastLoadedChallenge, 2);
}

}  // namespace
}  // namespace hf::test
