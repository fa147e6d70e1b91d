// Presses that a player did not mean as a throw: clicks that keep coming after
// the button that started a level (a double click on Endless, quick clicks
// while the level loads) and a press held since the previous screen must not
// launch the ragdoll; the first press made in the ready level does, a
// zero-length one included.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "tests/game/gameplay/FlightFixture.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

class ThrowGuardTest : public PlaythroughTest {
 protected:
  InputSystem& Pointer() { return GameEngine().GetOrCreateSystem<InputSystem>(); }

  /// Starts an endless run from the menu's button, with `extra` more clicks
  /// on the same spot two frames apart right after it (a player hammering the
  /// button), the last one optionally still held.
  void StartEndlessWithClicks(int extra, bool holdLast) {
    Start();
    auto at = Driver().PointOf("UIMainMenu/Buttons/Endless Button");
    ASSERT_TRUE(at);
    ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Endless Button")) << Driver().failure();
    for (int i = 0; i < extra; ++i) {
      Pointer().PointerDown(InputSystem::kMouse, *at);
      Driver().Frames(1);
      if (holdLast && i == extra - 1) break;
      Pointer().PointerUp(InputSystem::kMouse, *at);
      Driver().Frames(1);
    }
    ASSERT_TRUE(Driver().WaitForScreen("UILevelHUD")) << Driver().failure();
  }
};

TEST_F(ThrowGuardTest, PressesFromBeforeTheLevelWasReadyDoNotThrow) {
  struct Case {
    const char* name;
    int extraClicks;
    bool holdLast;  // the last press is still down when the level is ready
  };
  const Case cases[] = {
      {"double click", 1, false},
      {"hammered button", 12, false},
      {"press held from the menu", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder<Ragdoll::Event::Launched> launches;
    ASSERT_NO_FATAL_FAILURE(StartEndlessWithClicks(c.extraClicks, c.holdLast));
    Driver().Seconds(1.5);  // the loading screen has gone, the level is ready
    Ragdoll* ragdoll = WaitForRagdoll();
    ASSERT_NE(ragdoll, nullptr) << Driver().failure();
    Handle<Ragdoll> shot(ragdoll);
    if (c.holdLast) {
      // The held press drags across the field and lets go: no throw.
      Vec3 anchor = shot->AnchorPoint();
      Pointer().PointerMove(InputSystem::kMouse, {anchor.x - 120, anchor.y - 80});
      Driver().Frames(2);
      Driver().Release({anchor.x - 120, anchor.y - 80});
      Driver().Frames(2);
    }
    EXPECT_EQ(launches.count(), 0u) << "a press from before the level threw the ragdoll";

    // The player's own drag in the level throws.
    Shoot(*ragdoll, {-90, -60});
    EXPECT_EQ(launches.count(), 1u);
    Quit();
  }
}

TEST_F(ThrowGuardTest, AZeroLengthPressInTheReadyLevelStillLaunches) {
  Recorder<Ragdoll::Event::Launched> launches;
  ASSERT_NO_FATAL_FAILURE(StartEndlessWithClicks(0, false));
  Ragdoll* ragdoll = WaitForRagdoll();
  ASSERT_NE(ragdoll, nullptr) << Driver().failure();
  Vec3 anchor = ragdoll->AnchorPoint();
  ASSERT_TRUE(Driver().WaitForClear({anchor.x, anchor.y})) << Driver().failure();
  Pointer().PointerDown(InputSystem::kMouse, {anchor.x, anchor.y});
  Driver().Frames(1);
  Driver().Release({anchor.x, anchor.y});
  EXPECT_EQ(launches.count(), 1u);
}

}  // namespace
}  // namespace hf::test
