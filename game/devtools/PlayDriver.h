// PlayDriver: plays the running game as a person would, for the scripted tour
// and the end-to-end tests. It runs frames on the engine's virtual clock and
// feeds the pointer through the InputSystem, so every press takes the same
// path as a real one (pointer raycast, widget, screen controller): a button
// covered by another screen cannot be clicked through it.
//
// Widgets are named by path: the first part is a root object ("UIMainMenu"),
// the rest a child path below it ("Buttons/Play Button"). Every wait has a
// limit in game seconds; one that runs out returns false and failure() says
// what was waited for. afterFrame runs after every frame (the tour swaps the
// window's buffers there). Main thread only; one driver per engine.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace hf {

class Engine;
class GameObject;
class Runner;
class UIScreen;

class PlayDriver {
 public:
  /// Screen size the driver sets on input and layout when it is made.
  PlayDriver(Engine& engine, Runner& runner, int width = 1280, int height = 720);

  std::function<void()> afterFrame;

  void Frames(int count);
  void Seconds(double seconds);
  /// Runs frames until `done` holds (checked before the first frame too) or
  /// `seconds` of frames ran; false (and failure() = `what`) on the limit.
  bool WaitUntil(const std::string& what, const std::function<bool()>& done, double seconds);

  /// The top of the screen stack, or null.
  UIScreen* TopScreen() const;
  /// The screen is on the stack and its canvas is drawn.
  bool IsShown(const std::string& screen) const;
  /// Waits until `screen` is the top of the stack and drawn.
  bool WaitForScreen(const std::string& screen, double seconds = 20);

  /// The object at `path` when it is active in the hierarchy, else null.
  GameObject* FindShown(const std::string& path) const;
  /// A point of the object's rectangle in screen pixels (origin bottom-left):
  /// `at` is the fraction of its width and height, (0.5, 0.5) the centre.
  std::optional<Vec2> PointOf(const std::string& path, Vec2 at = {0.5f, 0.5f}) const;
  /// Waits until the pointer would land on the widget at `path` (it is shown,
  /// interactable and nothing covers the point `at`), then presses and
  /// releases there over two frames. A slider takes the value at `at.x`.
  bool Click(const std::string& path, Vec2 at = {0.5f, 0.5f}, double seconds = 10);
  /// Waits until no screen covers `point` and the level takes presses, so a
  /// press there reaches the play field (the loading screen fades out after
  /// a level has loaded, and the level settles a moment after that).
  bool WaitForClear(Vec2 point, double seconds = 10);
  /// Press at `from`, move in steps of one frame to `to` over `seconds`, and
  /// release there unless `release` is false. The pointer follows the same
  /// timed script as in `hoopfling sim`, so a drag found there (and the
  /// winning drags stored with the levels) gives the same shot here.
  void Drag(Vec2 from, Vec2 to, double seconds, bool release = true);
  /// Lets go of a held drag at `at` and runs the frame that sees it.
  void Release(Vec2 at);
  /// Presses and releases a key over two frames.
  void PressKey(Key key);
  /// Moves the mouse (no button held) to the middle of the widget at `path`
  /// and turns the wheel by `notches` (positive: away from the player) over
  /// one frame; false when the widget is not shown.
  bool Wheel(const std::string& path, float notches);

  const std::string& failure() const { return failure_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool Hits(GameObject& target, Vec2 point) const;
  Engine& engine_;
  Runner& runner_;
  int width_, height_;
  std::string failure_;
};

}  // namespace hf
