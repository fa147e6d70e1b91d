// Shots recorded in the real windowless game and played again headless: a
// plain drag, a drag with the tilt buttons held in flight, and a drag with
// the flight preview powerup bought from the HUD. Each replay must reach the
// recorded result with the same step count and every body where it ended;
// the recording survives its JSON form. A recording from another version of
// the format, or of a level whose scene has changed, is refused with a
// reason instead of showing another shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"

#include "engine/input/InputSystem.h"
#include "game/devtools/KnownShots.h"
#include "game/player/Player.h"
#include "game/replay/ShotPlayback.h"
#include "game/replay/ShotRecorder.h"
#include "game/replay/ShotReplays.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

enum class Extra { None, TiltLeft, TiltRight, Trajectory };

struct Case {
  const char* name;
  Extra extra;
};

class ShotReplayTest : public PlaythroughTest, public ::testing::WithParamInterface<Case> {
 protected:
  /// Plays level 1 from the menu with its stored winning drag and the case's
  /// extra input, and returns the recording of that shot.
  std::optional<ShotRecording> RecordShot(Extra extra) {
    Start();
    if (extra == Extra::Trajectory) ServiceLocator::Locate<Player>().Give(PowerupType::Trajectory);
    EXPECT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
    EXPECT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1"))
        << Driver().failure();
    Ragdoll* ragdoll = WaitForRagdoll(15);
    if (!ragdoll) return std::nullopt;
    auto win = KnownShots::ChallengeWin(0);
    if (!win) return std::nullopt;
    if (extra == Extra::Trajectory) {
      EXPECT_TRUE(Driver().Click("UILevelHUD/Powerups/Powerup Trajectory")) << Driver().failure();
      Driver().Frames(7);
    }
    Shoot(*ragdoll, win->drag);
    if (extra == Extra::TiltLeft || extra == Extra::TiltRight) {
      std::string path = extra == Extra::TiltLeft ? "UILevelHUD/Tilt Left/Arrow"
                                                  : "UILevelHUD/Tilt Right/Arrow";
      Driver().Frames(20);
      auto at = Driver().PointOf(path);
      EXPECT_TRUE(at.has_value()) << "no tilt button shown in flight";
      if (at) {
        auto& input = GameEngine().GetOrCreateSystem<InputSystem>();
        input.PointerDown(InputSystem::kMouse, *at);
        Driver().Frames(25);
        input.PointerUp(InputSystem::kMouse, *at);
      }
    }
    ShotReplays& replays = ServiceLocator::Locate<ShotReplays>();
    EXPECT_TRUE(Driver().WaitUntil("the shot's end", [&] { return replays.last().has_value(); },
                                   ShotRecorder::kMaxFlightSeconds + 5))
        << Driver().failure();
    std::optional<ShotRecording> shot = replays.last();
    Quit();
    return shot;
  }
};

TEST_P(ShotReplayTest, ReplaysToTheSameResultAndBodies) {
  std::optional<ShotRecording> shot = RecordShot(GetParam().extra);
  ASSERT_TRUE(shot && shot->outcome);
  EXPECT_NE(shot->outcome->result, "none");
  EXPECT_FALSE(shot->outcome->bodies.empty());
  switch (GetParam().extra) {
    case Extra::Trajectory:
      ASSERT_EQ(shot->powerups.size(), 1u);
      EXPECT_EQ(shot->powerups[0].type, int32_t(PowerupType::Trajectory));
      break;
    case Extra::TiltLeft:
    case Extra::TiltRight:
      // The drag's press and release, then the tilt button's.
      EXPECT_EQ(std::count_if(shot->pointer.begin(), shot->pointer.end(),
                              [](const auto& e) { return e.kind == ShotRecording::PointerKind::Down; }),
                2);
      break;
    case Extra::None:
      EXPECT_EQ(shot->outcome->result, "success");
      break;
  }
  std::string error;
  auto reread = ShotRecording::Parse(shot->ToJson(), error);
  ASSERT_TRUE(reread) << error;
  EXPECT_LT(shot->ToJson().size(), 8000u) << "a shot is its inputs, not its frames";

  ShotRecording again;
  auto replayed = ShotPlayback::Run(*reread, error, &again);
  ASSERT_TRUE(replayed) << error;
  EXPECT_TRUE(ShotPlayback::Same(*replayed, *shot->outcome))
      << "replayed " << ShotPlayback::SimJson(*replayed) << "\nrecorded "
      << ShotPlayback::SimJson(*shot->outcome);
  // The second time the level saw the same inputs at the same frames.
  EXPECT_EQ(again.pointer.size(), shot->pointer.size());
  EXPECT_EQ(again.frames.size(), shot->frames.size());

  // A drag released one pixel further is another shot, and the check says so.
  ShotRecording nudged = *reread;
  auto release = std::find_if(nudged.pointer.begin(), nudged.pointer.end(), [](const auto& e) {
    return e.kind == ShotRecording::PointerKind::Up;
  });
  ASSERT_TRUE(release != nudged.pointer.end() && release != nudged.pointer.begin());
  release->position.x += 1;
  std::prev(release)->position.x += 1;
  auto other = ShotPlayback::Run(nudged, error);
  ASSERT_TRUE(other) << error;
  EXPECT_FALSE(ShotPlayback::Same(*other, *shot->outcome));
}

INSTANTIATE_TEST_SUITE_P(Shots, ShotReplayTest,
                         ::testing::Values(Case{"Drag", Extra::None},
                                           Case{"TiltLeft", Extra::TiltLeft},
                                           Case{"TiltRight", Extra::TiltRight},
                                           Case{"Trajectory", Extra::Trajectory}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording the game cannot play as it was recorded is refused with the
// reason, never played as some other shot.
TEST(ShotRecordingRefusal, SaysWhyInsteadOfShowingAnotherShot) {
  ShotRecording base;
  base.scene = "Challenge01";
  auto text = Resources::ReadText(SceneManager::ResolvePath(base.scene));
  ASSERT_TRUE(text);
  base.levelHash = ShotRecording::HashText(*text);
  base.frames = {1.0 / 60, 1.0 / 60};
  base.pointer = {{1, ShotRecording::PointerKind::Down, {10, 10}}};
  std::string error;
  ASSERT_TRUE(ShotRecording::Parse(base.ToJson(), error)) << error;

  struct Refusal {
    const char* name;
    std::function<void(Json&)> change;
    const char* says;
  };
  const Refusal table[] = {
      {"older version", [](Json& j) { j["version"] = 0; }, "version 0"},
      {"not JSON", [](Json& j) { j = "nonsense"; }, "not a JSON object"},
      {"pointer past the frames", [](Json& j) { j["pointer"][0][0] = 5; }, "pointer frame"},
      {"unknown pointer kind", [](Json& j) { j["pointer"][0][1] = "hover"; }, "hover"},
      {"frame count of zero", [](Json& j) { j["frames"][0][1] = 0; }, "frame count"},
      {"powerup type", [](Json& j) { j["powerups"] = Json::parse("[[0, 9]]"); }, "powerup type"},
      {"text for a number", [](Json& j) { j["phase"] = "0.1"; }, "phase"},
  };
  for (const Refusal& r : table) {
    SCOPED_TRACE(r.name);
    Json j = Json::parse(base.ToJson());
    r.change(j);
    EXPECT_FALSE(ShotRecording::Parse(j.dump(), error));
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
  }

  ShotRecording changed = base;
  changed.levelHash = "0000000000000000";
  EXPECT_FALSE(ShotPlayback::Run(changed, error));
  EXPECT_NE(error.find("has changed"), std::string::npos) << error;
  ShotRecording missing = base;
  missing.scene = "NoSuchLevel";
  EXPECT_FALSE(ShotPlayback::Run(missing, error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

}  // namespace
}  // namespace hf::test
