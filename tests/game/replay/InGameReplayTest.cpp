// The result screens' Replay button in the real windowless game: it plays
// the shot just made again behind the screen (hidden meanwhile, the overlay
// on top, the window's input taken away) and returns to the same screen with
// the ragdoll where the shot ended, and with nothing of the shot counted
// again: coins, stars, powerup stock, the save and the best-shot file on
// disk, the "Shot" setting, the session counters. A press doubles the speed
// (the same frames, fewer shown), a second one skips to the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SettingsStore.h"
#include "game/devtools/KnownShots.h"
#include "game/player/Player.h"
#include "game/replay/ShotPlayback.h"
#include "game/replay/ShotRecorder.h"
#include "game/replay/ShotReplayDirector.h"
#include "game/replay/ShotReplays.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

struct Case {
  const char* name;
  bool win;         // the stored winning drag, else a feeble one that misses
  const char* screen;
  int presses;      // during the replay: 0 normal speed, 1 double, 2 skip
};

class InGameReplayTest : public PlaythroughTest, public ::testing::WithParamInterface<Case> {};

std::string FileText(const std::filesystem::path& p) {
  auto t = ReadFile(p);
  return t ? *t : std::string("(none)");
}

TEST_P(InGameReplayTest, PlaysTheShotAgainAndChangesNothing) {
  const Case& c = GetParam();
  Start();
  Player& player = ServiceLocator::Locate<Player>();
  player.Give(PowerupType::Trajectory);
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1")) << Driver().failure();
  Ragdoll* ragdoll = WaitForRagdoll(15);
  ASSERT_NE(ragdoll, nullptr) << Driver().failure();
  auto win = KnownShots::ChallengeWin(0);
  ASSERT_TRUE(win);
  // The flight preview is part of the shot: a replay must not spend another.
  ASSERT_TRUE(Driver().Click("UILevelHUD/Powerups/Powerup Trajectory")) << Driver().failure();
  Shoot(*ragdoll, c.win ? win->drag : Vec2{-20, -10});
  ASSERT_TRUE(Driver().WaitForScreen(c.screen, 40)) << Driver().failure();
  Driver().Seconds(4);  // the star tally and any reward are done
  player.FlushPendingSave();

  ShotReplays& replays = ServiceLocator::Locate<ShotReplays>();
  ASSERT_TRUE(replays.last() && replays.last()->outcome);
  const ShotRecording shot = *replays.last();
  const auto coins = player.Coins().Value();
  const auto stock = player.GetOwnedCount(PowerupType::Trajectory);
  const bool star = player.IsStarAcquired(0, 0);
  const int sessions = GameSessionCounter::GameSessionCount;
  const int forAds = GameSessionCounter::GamesForAdsCount();
  const int shotSetting = SettingsStore::Get().GetInt("Shot", -7);
  const std::string save = FileText(Dir() / "PlayerSave");
  const std::string best = FileText(Dir() / ShotReplays::kFileName);
  if (c.win) {
    EXPECT_NE(best, "(none)") << "a won shot is the level's best";
  }

  ASSERT_TRUE(Driver().Click(std::string(c.screen) + "/Panel/Replay Button")) << Driver().failure();
  ShotReplayDirector& director = ServiceLocator::Locate<ShotReplayDirector>();
  ASSERT_TRUE(director.active());
  EXPECT_TRUE(Driver().WaitForScreen("UIReplay", 2)) << Driver().failure();
  EXPECT_FALSE(Driver().IsShown(c.screen)) << "the result screen waits behind the replay";
  EXPECT_TRUE(GameEngine().GetOrCreateSystem<InputSystem>().deviceInputDiverted());
  for (int i = 0; i < c.presses; ++i) {
    Driver().Frames(30);
    director.Press();
  }
  int shown = 0;
  ASSERT_TRUE(Driver().WaitUntil("the replay's end", [&] { return ++shown, !director.active(); },
                                 ShotRecorder::kMaxFlightSeconds + 10))
      << Driver().failure();
  if (c.presses == 0) {
    // Watched at normal speed: about one shown frame per recorded frame after the first touch.
    EXPECT_GE(shown, int(shot.frames.size() - shot.pointer.front().frame) - 2);
  }
  EXPECT_EQ(director.speed(), c.presses == 0 ? 1 : 2);

  ASSERT_TRUE(Driver().WaitForScreen(c.screen, 2)) << "back to the same result screen";
  EXPECT_FALSE(Driver().IsShown("UIReplay"));
  EXPECT_FALSE(GameEngine().GetOrCreateSystem<InputSystem>().deviceInputDiverted());
  Ragdoll* again = Ragdoll::Find();
  ASSERT_NE(again, nullptr);
  ShotRecording::Outcome end;
  for (const Handle<Rigidbody>& b : again->Bodies())
    if (Rigidbody* body = b.Get()) end.bodies.push_back(body->position());
  ASSERT_EQ(end.bodies.size(), shot.outcome->bodies.size());
  for (size_t i = 0; i < end.bodies.size(); ++i) {
    SCOPED_TRACE("body " + std::to_string(i));
    EXPECT_NEAR(end.bodies[i].y, shot.outcome->bodies[i].y, 1e-4f);
    EXPECT_NEAR(end.bodies[i].z, shot.outcome->bodies[i].z, 1e-4f);
  }

  Driver().Seconds(2);
  player.FlushPendingSave();
  EXPECT_EQ(player.Coins().Value(), coins);
  EXPECT_EQ(player.GetOwnedCount(PowerupType::Trajectory), stock);
  EXPECT_EQ(player.IsStarAcquired(0, 0), star);
  EXPECT_EQ(GameSessionCounter::GameSessionCount, sessions);
  EXPECT_EQ(GameSessionCounter::GamesForAdsCount(), forAds);
  EXPECT_EQ(SettingsStore::Get().GetInt("Shot", -7), shotSetting);
  EXPECT_EQ(FileText(Dir() / "PlayerSave"), save);
  EXPECT_EQ(FileText(Dir() / ShotReplays::kFileName), best);
  ASSERT_TRUE(replays.last());
  EXPECT_EQ(replays.last()->ToJson(), shot.ToJson()) << "the replay is not a new shot";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InGameReplayTest,
    ::testing::Values(Case{"SuccessAtNormalSpeed", true, "UISuccess", 0},
                      Case{"SuccessDoubleSpeed", true, "UISuccess", 1},
                      Case{"MissSkipped", false, "UIFailureChallenge", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

// The challenge list offers a level's best shot once there is one: it opens
// the level, plays the shot under the banner, leaves the player's record as
// it was and returns to the menus; a level without a best shot offers none.
class BestShotTest : public PlaythroughTest {};

TEST_F(BestShotTest, TheChallengeListPlaysALevelsBestShot) {
  Start();
  Player& player = ServiceLocator::Locate<Player>();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
  EXPECT_EQ(Driver().FindShown("UIChallenges/Panel/Scroll/Content/Challenge 1/Watch Button"),
            nullptr);
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1")) << Driver().failure();
  Ragdoll* ragdoll = WaitForRagdoll(15);
  ASSERT_NE(ragdoll, nullptr) << Driver().failure();
  Shoot(*ragdoll, KnownShots::ChallengeWin(0)->drag);
  ASSERT_TRUE(Driver().WaitForScreen("UISuccess", 20)) << Driver().failure();
  Driver().Seconds(4);
  ASSERT_TRUE(Driver().Click("UISuccess/Panel/Menu Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();
  player.FlushPendingSave();
  const std::string save = FileText(Dir() / "PlayerSave");
  const auto coins = player.Coins().Value();
  const int sessions = GameSessionCounter::GameSessionCount;

  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1/Watch Button"))
      << Driver().failure();
  ShotReplayDirector& director = ServiceLocator::Locate<ShotReplayDirector>();
  EXPECT_TRUE(director.active());
  ASSERT_TRUE(Driver().WaitForScreen("UIReplay", 20)) << Driver().failure();
  ASSERT_TRUE(Driver().WaitUntil("the replay's end", [&] { return !director.active(); }, 40))
      << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu", 20)) << Driver().failure();
  Driver().Seconds(1);
  player.FlushPendingSave();
  EXPECT_EQ(player.Coins().Value(), coins);
  EXPECT_EQ(FileText(Dir() / "PlayerSave"), save);
  EXPECT_EQ(GameSessionCounter::GameSessionCount, sessions) << "watching is not playing";
}

}  // namespace
}  // namespace hf::test
