// The game played from the keyboard alone: from the menu into level 1 with
// Enter, aiming with the arrow keys and throwing with Space. A keyboard
// shot is the drag of its vector (its replay, a drag, ends the same), the
// throw waits while a pop-up is open, and the arrows tilt the figure in
// flight.
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/gameplay/DragInputArea.h"
#include "game/gameplay/KeyboardAim.h"
#include "game/player/Player.h"
#include "game/replay/ShotPlayback.h"
#include "game/replay/ShotRecorder.h"
#include "game/replay/ShotReplays.h"
#include "game/ui/UIScreen.h"
#include "tests/game/playthrough/PlaythroughFixture.h"

namespace hf::test {
namespace {

class KeyboardPlayTest : public PlaythroughTest {
 protected:
  InputSystem& Keys() { return GameEngine().GetOrCreateSystem<InputSystem>(); }
  void Press(Key key) {
    Keys().KeyDown(key);
    Driver().Frames(1);
    Keys().KeyUp(key);
    Driver().Frames(1);
  }
  void Hold(Key key, int frames) {
    Keys().KeyDown(key);
    Driver().Frames(frames);
    Keys().KeyUp(key);
    Driver().Frames(1);
  }
  std::string Top() {
    UIScreen* top = Driver().TopScreen();
    return top ? top->gameObject().name() : "";
  }
  /// Waits until the level takes an aim.
  KeyboardAim* WaitForAim() {
    if (!WaitForRagdoll(15)) return nullptr;
    DragInputArea* input = nullptr;
    for (DragInputArea* a : GameEngine().FindObjectsOfType<DragInputArea>()) input = a;
    if (!input) return nullptr;
    EXPECT_TRUE(Driver().WaitUntil(
        "ready to aim", [&] { return input->ReadyToAim(); }, 5));
    return input->gameObject().GetComponent<KeyboardAim>();
  }
};

TEST_F(KeyboardPlayTest, AKeyboardShotIsTheDragOfItsVectorAndReplaysAsOne) {
  Start();
  // Enter shows the focus on the menu's Play, Enter again presses it; the
  // list opens on its first entry, and Enter starts that level.
  Press(Key::Return);
  Press(Key::Return);
  ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
  Driver().Frames(2);
  Press(Key::Return);
  KeyboardAim* aim = WaitForAim();
  ASSERT_TRUE(aim);

  for (int i = 0; i < 10; ++i) Press(Key::Right);
  Hold(Key::Up, 40);  // past the repeat delay: the aim moves on by itself
  ASSERT_TRUE(aim->aiming());
  const Vec2 drag = aim->drag();
  EXPECT_EQ(drag.x, 10 * KeyboardAim::kStep);
  EXPECT_GT(drag.y, 5 * KeyboardAim::kStep) << "holding moves further than one press";
  Ragdoll* ragdoll = Ragdoll::Find();
  ASSERT_TRUE(ragdoll && ragdoll->isDragging) << "the ragdoll shows the aim";
  Press(Key::Space);
  Driver().Frames(1);
  ASSERT_TRUE(ragdoll->hasLaunched);

  ShotReplays& replays = ServiceLocator::Locate<ShotReplays>();
  ASSERT_TRUE(Driver().WaitUntil(
      "the shot's end", [&] { return replays.last().has_value(); },
      ShotRecorder::kMaxFlightSeconds + 5))
      << Driver().failure();
  std::optional<ShotRecording> shot = replays.last();
  Quit();
  ASSERT_TRUE(shot && shot->outcome && !shot->pointer.empty());
  // Recorded as a drag: pressed at one point, released the vector back from it.
  const auto& down = shot->pointer.front();
  const auto& up = shot->pointer.back();
  ASSERT_EQ(down.kind, ShotRecording::PointerKind::Down);
  ASSERT_EQ(up.kind, ShotRecording::PointerKind::Up);
  EXPECT_EQ(down.position - up.position, drag);

  // Played again, the recording is a mouse drag: the same shot.
  std::string error;
  auto replayed = ShotPlayback::Run(*shot, error);
  ASSERT_TRUE(replayed) << error;
  EXPECT_TRUE(ShotPlayback::Same(*replayed, *shot->outcome))
      << "as a drag " << ShotPlayback::SimJson(*replayed) << "\nby keys "
      << ShotPlayback::SimJson(*shot->outcome);
}

// A player part-way through opens the list with the focus on the level to
// play next, not on the first.
TEST_F(KeyboardPlayTest, TheListOpensWithTheFocusOnTheNextLevel) {
  Start();
  Player& player = ServiceLocator::Locate<Player>();
  player.CompleteChallenge(0, 3);
  player.CompleteChallenge(1, 3);
  Press(Key::Return);
  Press(Key::Return);
  ASSERT_TRUE(Driver().WaitForScreen("UIChallenges")) << Driver().failure();
  Driver().Frames(2);
  ui::EventSystem* events = ui::EventSystem::Current();
  ASSERT_TRUE(events);
  ui::Selectable* focused = events->focus().visibleFocus();
  ASSERT_TRUE(focused);
  EXPECT_EQ(focused->gameObject().name(), "Challenge 3");
}

TEST_F(KeyboardPlayTest, SpaceThrowsOnlyWhileNoPopUpIsOpenAndArrowsTiltInFlight) {
  Start();
  ASSERT_TRUE(Driver().Click("UIMainMenu/Buttons/Play Button")) << Driver().failure();
  ASSERT_TRUE(Driver().Click("UIChallenges/Panel/Scroll/Content/Challenge 1"))
      << Driver().failure();
  KeyboardAim* aim = WaitForAim();
  ASSERT_TRUE(aim);
  Ragdoll* ragdoll = Ragdoll::Find();

  Press(Key::Space);
  Driver().Frames(2);
  EXPECT_FALSE(ragdoll->hasLaunched) << "no aim, no throw";

  for (int i = 0; i < 12; ++i) Press(Key::Up);
  for (int i = 0; i < 12; ++i) Press(Key::Right);
  const Vec2 drag = aim->drag();
  Press(Key::Escape);
  ASSERT_TRUE(Driver().WaitForScreen("UILevelSettings")) << Driver().failure();
  Press(Key::Up);
  // The mouse moves: the focus ring hides, so Space reaches no button of
  // the pause screen and is the aim's to refuse.
  Keys().PointerMove(InputSystem::kMouse, {5, 5});
  Driver().Frames(1);
  Press(Key::Space);
  Driver().Frames(2);
  EXPECT_FALSE(ragdoll->hasLaunched) << "Space over the pause screen throws nothing";
  EXPECT_EQ(aim->drag(), drag) << "nor does an arrow move the aim";
  EXPECT_EQ(Top(), "UILevelSettings");
  Press(Key::Escape);
  ASSERT_TRUE(Driver().WaitUntil(
      "back in the level", [&] { return Top() == "UILevelHUD"; }, 5))
      << Driver().failure();
  Driver().Frames(2);
  ASSERT_FALSE(ragdoll->hasLaunched);
  EXPECT_EQ(aim->drag(), drag) << "the aim waited";

  Press(Key::Space);
  Driver().Frames(1);
  ASSERT_TRUE(ragdoll->hasLaunched);
  Driver().Frames(20);
  Keys().KeyDown(Key::Left);
  EXPECT_TRUE(Driver().WaitUntil(
      "the left tilt held", [] { return Ragdoll::isHoldingLeft; }, 1))
      << Driver().failure();
  Keys().KeyUp(Key::Left);
  EXPECT_TRUE(Driver().WaitUntil(
      "the left tilt let go", [] { return !Ragdoll::isHoldingLeft; }, 1))
      << Driver().failure();
}

}  // namespace
}  // namespace hf::test
