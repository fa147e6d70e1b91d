// Input: what game code reads about the player's pointer and keys in the
// current frame, from the current Engine's InputSystem. Every call returns
// the same answer for the whole frame. Positions are pixels with the origin
// at the bottom-left of the screen and y up. Whoever feeds input (the window
// loop, a test, a tool playing a script) creates the system with
// Engine::GetOrCreateSystem<InputSystem>() before the first frame; without
// one (or without an Engine) every query answers "nothing pressed" on a
// 1280x720 screen.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace hf {

class InputSystem;

class Input {
 public:
  /// Position of the primary pointer (the first finger, else the mouse); the
  /// last known position while nothing is pressed.
  static Vec2 PointerPosition();
  /// Primary pointer pressed in this frame.
  static bool GetPointerDown();
  /// Primary pointer released in this frame (a tap within one frame reports
  /// both down and up).
  static bool GetPointerUp();
  /// Primary pointer held at the start of this frame.
  static bool GetPointer();
  static int TouchCount();
  static bool TouchSupported();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  /// Mouse-wheel notches turned since the last frame, y away from the player.
  static Vec2 ScrollDelta();
  static int ScreenWidth();
  static int ScreenHeight();

  /// The current Engine's input system, or null.
  static InputSystem* System();
};

}  // namespace hf
