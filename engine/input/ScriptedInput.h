// ScriptedInput: a list of timed pointer and key actions that InputSystem
// plays on the engine's real (virtual in tests) clock, for tests and for the
// screenshot tool. Times are seconds since InputSystem::Play; an action is
// applied at the start of the first frame whose clock has reached it, so two
// actions that fall between the same two frames are both seen in that frame.
// Positions are pixels, origin bottom-left, y up.
//
// Script files (`--script FILE`) hold the same list as JSON:
//   {"screen": [1280, 720], "touchSupported": false,
//    "actions": [
//      {"t": 0.5, "down": [640, 360]},          // primary pointer (the mouse)
//      {"t": 0.6, "move": [500, 300]},
//      {"t": 0.9, "up": [500, 300]},            // or "up": true, where it is
//      {"t": 1.0, "tap": [100, 100]},           // down and up in one frame
//      {"t": 1.2, "drag": [[600, 300], [400, 200]], "seconds": 0.5},
//      {"t": 2.0, "down": [10, 10], "finger": 0},  // a touch (finger ids 0 and up)
//      {"t": 2.5, "key": "c"},                  // pressed and released
//      {"t": 3.0, "keyDown": "space"}, {"t": 3.2, "keyUp": "space"}]}
// A bare array is taken as the action list. A bad action gives one error
// line naming the file and the action's index, and is skipped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace hf {

class InputSystem;

class ScriptedInput {
 public:
  static constexpr int kMouse = -1;

  ScriptedInput& PointerDown(double t, Vec2 position, int pointer = kMouse);
  ScriptedInput& PointerMove(double t, Vec2 position, int pointer = kMouse);
  ScriptedInput& PointerUp(double t, Vec2 position, int pointer = kMouse);
  /// Releases the pointer where it is.
  ScriptedInput& PointerUp(double t, int pointer = kMouse);
  /// Down and up at the same moment: both reported in one frame.
  ScriptedInput& Tap(double t, Vec2 position, int pointer = kMouse);
  /// Down at `from` at t, moves every 1/60 s, up at `to` at t + seconds.
  ScriptedInput& Drag(double t, Vec2 from, Vec2 to, double seconds, int pointer = kMouse);
  ScriptedInput& KeyDown(double t, Key key);
  ScriptedInput& KeyUp(double t, Key key);
  /// Down and up at the same moment.
  ScriptedInput& KeyPress(double t, Key key);

  /// Screen size and touch support the script asks for (applied by Play).
  std::optional<Vec2> screenSize;
  std::optional<bool> touchSupported;

  /// Parses a script; `source` names it in error lines. Null if it is not a
  /// script at all (not an object or array).
  static std::shared_ptr<ScriptedInput> FromJson(const Json& json, const std::string& source);
  /// Reads a script file (any path); null with one error line when unreadable.
  static std::shared_ptr<ScriptedInput> LoadFile(const std::string& path);

  /// Applies every action up to `elapsed` seconds to `input`.
  void PlayUntil(double elapsed, InputSystem& input);
  bool finished() const { return next_ >= actions_.size(); }
  /// Time of the last action (0 for an empty script).
  double duration() const { return actions_.empty() ? 0 : actions_.back().t; }
  size_t actionCount() const { return actions_.size(); }

 private:
  enum class Kind { Down, Move, Up, KeyDown, KeyUp };
  struct Action {
    double t;
    Kind kind;
    int pointer = kMouse;
    std::optional<Vec2> position;
    Key key = Key::None;
  };
  ScriptedInput& Add(Action a);

  std::vector<Action> actions_;  // sorted by time, insertion order kept for equal times
  size_t next_ = 0;
};

}  // namespace hf
