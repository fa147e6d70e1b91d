// InputSystem: the pointer and keyboard state that game code reads through
// Input. Sources feed it events between frames: the window loop hands SDL's
// events to HandleSdlEvent, and ScriptedInput (tests, tools) plays timed
// actions. BeginFrame takes a snapshot, so every reader sees the same state
// for the whole frame, and a press and a release that both arrive before one
// frame are both reported in it.
//
// The mouse wheel adds up between frames: scrollDelta() is this frame's sum in
// wheel notches, y positive when the wheel turns away from the player (the
// list should show what is above).
//
// The primary pointer is the first finger down; while no finger is down it is
// the left mouse button. When the finger that started a press lifts, the
// press ends, even if other fingers stay down (a drag ends with the finger
// that began it). Positions are pixels with the origin at the bottom-left
// corner and y up; SDL's top-left coordinates are converted here, once.
//
// The keyboard has a stand-in pointer (kKeyboard) for aiming with the arrow
// keys: it presses, moves and releases like a finger, so everything that
// reads the pointer treats a keyboard aim as a drag. It holds the press only
// while nothing else does, and any real press takes the press over from it
// at once (the stand-in is dropped without a release, so no throw follows).
// Its events are not pointer use: pointerUsed() reports only real ones.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace hf {

class ScriptedInput;

class InputSystem : public EngineSystem {
 public:
  /// Input comes first in BeginFrame: everything else reads a fresh snapshot.
  static constexpr int kOrder = -1000;
  /// Pointer id of the mouse; fingers use ids 0 and up.
  static constexpr int kMouse = -1;
  /// Pointer id of the keyboard's stand-in pointer.
  static constexpr int kKeyboard = -100;

  InputSystem();
  ~InputSystem() override;

  void BeginFrame() override;

  // --- what a frame sees (valid after BeginFrame) ---
  Vec2 pointerPosition() const { return frame_.position; }
  bool pointerDown() const { return frame_.down; }
  bool pointerUp() const { return frame_.up; }
  bool pointerHeld() const { return frame_.held; }
  /// The press held this frame is the keyboard's stand-in pointer.
  bool keyboardPointerHeld() const { return frame_.held && frame_.keyboardHeld; }
  /// A real pointer (not the stand-in) was pressed, moved or released since
  /// the last frame.
  bool pointerUsed() const { return frame_.used; }
  /// Fingers on the screen this frame, including those lifted since the last frame.
  int touchCount() const { return frame_.touchCount; }
  bool touchSupported() const { return touchSupported_; }
  bool keyDown(Key k) const { return Has(frame_.keysDown, k); }
  bool keyHeld(Key k) const { return Has(frame_.keysHeld, k); }
  bool keyUp(Key k) const { return Has(frame_.keysUp, k); }
  /// The keys pressed this frame, in the order they went down.
  const std::vector<Key>& keysDown() const { return frame_.keysDown; }
  /// Wheel notches turned since the last frame (y away from the player).
  Vec2 scrollDelta() const { return frame_.scroll; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  /// Size of the drawable area in pixels (1280x720 until the window says otherwise).
  void SetScreenSize(int width, int height);
  void SetTouchSupported(bool supported) { touchSupported_ = supported; }

  // --- events, from any source, applied to the state that the next frame sees ---
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void Scroll(Vec2 notches);
  /// Releases every held pointer and key (focus loss: no key stays stuck down);
  /// the stand-in pointer is dropped without a release.
  void ReleaseAll();
  /// Drops the stand-in pointer's press without a release.
  void DropKeyboardPointer();

  /// One SDL event from the window loop: mouse, wheel, finger, key and
  /// window-size events; others are ignored. The keypad's Enter is Return.
  /// Mouse events that SDL synthesises from touches are dropped, since the
  /// finger events already carry them.
  void HandleSdlEvent(const SDL_Event& event);

  /// While diverted, the window's mouse, finger and key events no longer
  /// reach the game (a replay feeds the pointer itself); each press or key
  /// press is only counted, for TakeDivertedPresses().
  void SetDeviceInputDiverted(bool diverted);
  bool deviceInputDiverted() const { return diverted_; }
  /// Presses counted since the last call.
  int TakeDivertedPresses() {
    int n = divertedPresses_;
    divertedPresses_ = 0;
    return n;
  }

  /// Plays a script from now on (real time, so scripts also run while the
  /// game's time scale is 0). Replaces a script that was playing.
  void Play(std::shared_ptr<ScriptedInput> script);
  /// The playing script, or null.
  ScriptedInput* script() const { return script_.get(); }

 private:
  struct Finger {
    int id;
    Vec2 position;
  };
  struct FrameState {
    Vec2 position;
    bool down = false, up = false, held = false;
    bool keyboardHeld = false, used = false;
    int touchCount = 0;
    Vec2 scroll;
    // Short lists (a few keys at a time) that keep their capacity, so a
    // steady frame allocates nothing.
    std::vector<Key> keysDown, keysHeld, keysUp;
  };
  Finger* FindFinger(int id);
  static bool Has(const std::vector<Key>& keys, Key k) {
    for (Key x : keys)
      if (x == k) return true;
    return false;
  }

  FrameState frame_;
  // Live state, changed by events between snapshots.
  std::vector<Finger> fingers_;  // in the order they went down
  int fingersLifted_ = 0;        // lifted since the last snapshot
  int primary_ = kMouse - 1;     // id of the pointer holding the press; none while released
  Vec2 position_;
  bool pendingDown_ = false, pendingUp_ = false;
  bool pendingUse_ = false;
  Vec2 mouse_{-1, -1};  // where the mouse was last seen, to tell a move from a repeat
  Vec2 pendingScroll_;
  std::vector<Key> keysHeld_, keysDown_, keysUp_;
  int width_ = 1280, height_ = 720;
  bool touchSupported_ = false;
  bool touchProbed_ = false;
  std::shared_ptr<ScriptedInput> script_;
  double scriptStart_ = 0;
  bool diverted_ = false;
  int divertedPresses_ = 0;
};

}  // namespace hf
