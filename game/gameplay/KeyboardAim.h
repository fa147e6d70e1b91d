// KeyboardAim: aiming and throwing with the keys instead of a pointer. Every
// level's drag input area gets one as it wakes.
//
// The keys work through the keyboard's stand-in pointer (InputSystem::
// kKeyboard), so a keyboard aim is a drag to everything else: the drag input
// area aims and throws the ragdoll as for a finger, the arrow shows the aim,
// and the shot is recorded and replayed like any other.
//
// An aim can start while the level is ready to aim (DragInputArea::
// ReadyToAim), the ragdoll is neither thrown nor placing a portal, no pointer
// is held, time runs and nothing of the UI covers the start point (so no
// pop-up is open). Then:
//  - An arrow key starts it: the stand-in presses at the start point, where
//    the follow camera holds the ragdoll (kept far enough from the screen's
//    edges for the longest drag). The arrows move the drag vector, which
//    points the way the ragdoll will fly (Right aims right, Up aims up): by
//    kStep pixels a press; held past kRepeatDelay, smoothly at a speed that
//    grows from kSlowSpeed to kFastSpeed over kRampSeconds. Two keys held
//    aim along the diagonal. The vector is kept within the ragdoll's longest
//    drag; the stand-in follows it in whole pixels (start minus the vector).
//  - Space or Enter releases the stand-in there: the throw is the release of
//    a drag of that vector. Keys the UI used this frame (a focused button
//    pressed, a shortcut) are not the aim's.
// While a pop-up covers the start point the aim holds still and cannot be
// thrown; it goes on when the pop-up closes. A real press takes over from an
// aim in progress (the stand-in is dropped without a release: no throw).
//
// In flight, Left or Right held presses the tilt button of that side with
// the stand-in, as a finger on it would.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class Ragdoll;
class TiltButton;

class KeyboardAim : public Component {
 public:
  static constexpr float kStep = 4;             ///< pixels a press
  static constexpr double kRepeatDelay = 0.25;  ///< seconds held before the aim moves on
  static constexpr float kSlowSpeed = 60;       ///< pixels a second, just past the delay
  static constexpr float kFastSpeed = 420;      ///< pixels a second, after the ramp
  static constexpr double kRampSeconds = 1;

  /// An aim is in progress (the stand-in holds the press, or is about to).
  bool aiming() const { return state_ != State::Idle; }
  /// The drag vector the stand-in shows now, pixels (zero when not aiming).
  Vec2 drag() const;
  /// Where the stand-in pressed.
  Vec2 start() const { return start_; }

  void Update() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<KeyboardAim>& t);

 private:
  enum class State { Idle, Pressed, Aiming };
  Ragdoll* TheRagdoll() const;
  bool CanAim(const Ragdoll& r) const;
  Vec2 Pointer() const;
  void MoveAim(const Ragdoll& r);
  void Tilt();
  void Drop();

  State state_ = State::Idle;
  Vec2 start_, vector_;
  double heldSince_[4] = {0, 0, 0, 0};  // Left, Right, Up, Down
  int tilting_ = 0;                     // -1 left, +1 right, 0 none
};

}  // namespace hf
