// Runner: drives an Engine's frames. On the virtual clock (tests, tools,
// --headless) every frame lasts exactly `frameSeconds` of real time, so runs
// are deterministic; on the real clock (the window) each frame accounts for
// the time measured since the last one.
#pragma once

#include <chrono>
#include <functional>

namespace hf {

class Engine;

class Runner {
 public:
  static constexpr double kDefaultFrame = 1.0 / 60.0;

  explicit Runner(Engine& engine, double frameSeconds = kDefaultFrame)
      : engine_(engine), frameSeconds_(frameSeconds) {}

  double frameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(double s) { frameSeconds_ = s; }

  /// One virtual frame.
  void Step() { RunFrames(1); }
  void RunFrames(int n);
  /// Virtual frames until at least `seconds` of real time have passed.
  void RunSeconds(double seconds);
  /// Virtual frames until `done()` holds (checked after each frame) or
  /// `maxFrames` ran; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);

  /// One frame on the real clock: the time since the previous call (the
  /// first call counts one nominal frame).
  void RealFrame();

 private:
  Engine& engine_;
  double frameSeconds_;
  bool haveLast_ = false;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace hf
