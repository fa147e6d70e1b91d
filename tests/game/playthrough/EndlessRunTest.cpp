// An endless run as a player meets it: the main menu's endless button starts
// it, a shot through the hoop scores, three shots that fall short cost the
// three lives (each shot in a freshly loaded scene, the platforms always under
// the ragdoll), the failure screen follows the last one and its menu button
// leads back to the main menu.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/devtools/KnownShots.h"
#include "game/endless/EndlessPlatform.h"
#include "game/gameplay/Hoop.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

constexpr Vec2 kScoringDrag = KnownShots::kFirstEndlessHoop;
constexpr Vec2 kShortDrag = KnownShots::kShortHop;

class EndlessRunTest : public PlaythroughTest {
 protected:
  /// Waits for a ragdoll other than `previous` (the scene was reloaded).
  Ragdoll* WaitForNextRagdoll(const Handle<Ragdoll>& previous) {
    Ragdoll* next = nullptr;
    Driver().WaitUntil(
        "the next shot's ragdoll",
        [&] {
          next = Ragdoll::Find();
          return next && next != previous.Get() && !next->hasLaunched;
        },
        15);
    return next;
  }
  static bool PlatformUnder(Vec3 point) {
    for (EndlessPlatform* p : Engine::Get().FindObjectsOfType<EndlessPlatform>())
      if (p->IsBelow(point)) return true;
    return false;
  }
};

TEST_F(EndlessRunTest, ScoresThenLosesThreeLivesAndLeavesFromTheFailureScreen) {
  Start();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Endless Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  EXPECT_EQ(ServiceLocator::Locate<Level>().mode, Level::Mode::Endless);
  Endless& run = ServiceLocator::Locate<Endless>();
  EXPECT_EQ(run.Points.Value(), 0);
  EXPECT_EQ(Endless::Tries->Value(), Endless::kFullTries);

  Ragdoll* ragdoll = WaitForRagdoll();
  ASSERT_NE(ragdoll, nullptr) << Driver().failure();
  Handle<Ragdoll> shot(ragdoll);
  Hoop* hoop = GameEngine().FindObjectOfType<Hoop>();
  ASSERT_NE(hoop, nullptr);
  Vec3 at = hoop->transform().position();
  const char* moved =
      "the first hoop moved: find its drag again with hoopfling sim --scene Endless";
  EXPECT_NEAR(at.y, KnownShots::kFirstEndlessHoopAt.x, 0.01) << moved;
  EXPECT_NEAR(at.z, KnownShots::kFirstEndlessHoopAt.y, 0.01) << moved;
  Shoot(*ragdoll, kScoringDrag);
  ASSERT_TRUE(Driver().WaitUntil(
      "a point", [&] { return run.Points.Value() == 1; }, 10));
  EXPECT_EQ(Endless::Tries->Value(), Endless::kFullTries) << "a scoring shot costs no life";

  for (int lost = 1; lost <= 3; ++lost) {
    SCOPED_TRACE(lost);
    ragdoll = WaitForNextRagdoll(shot);
    ASSERT_NE(ragdoll, nullptr) << Driver().failure();
    shot = ragdoll;
    Shoot(*ragdoll, kShortDrag);
    ASSERT_TRUE(Driver().WaitUntil(
        "a life lost", [&] { return Endless::Tries->Value() == Endless::kFullTries - lost; }, 10));
    if (Ragdoll* r = shot.Get()) {
      EXPECT_TRUE(PlatformUnder(r->Center()));
    }
  }

  ASSERT_TRUE(Driver().WaitForScreen("UIFailure")) << Driver().failure();
  EXPECT_EQ(run.Points.Value(), 1);
  EXPECT_EQ(ServiceLocator::Locate<Player>().EndlessScore().Value(), 1);

  ASSERT_TRUE(Driver().Click("UIFailure/Panel/Menu Button")) << Driver().failure();
  ASSERT_TRUE(Driver().WaitForScreen("UIMainMenu")) << Driver().failure();
  EXPECT_EQ(GameEngine().scenes().GetSceneByName("Endless"), nullptr);
  EXPECT_EQ(Endless::Tries->Value(), Endless::kFullTries);
}

}  // namespace
}  // namespace hf::test
