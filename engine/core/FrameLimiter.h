// FrameLimiter: paces a window loop at the game's target frame rate, so that
// without vsync (a virtual display, some drivers) an idle screen does not run
// as fast as the CPU allows. Each frame may start no earlier than one period
// after the previous frame started; a frame that already took that long (a
// swap that waits for the display) gets no wait, so with vsync the display
// keeps the pace and nothing accumulates. The loop still hands the engine
// the real time between frames: at the target rate that is the same frame
// length the game sees with vsync, so the steps per frame do not change.
#pragma once

#include <chrono>

namespace hf {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  /// The wait before the frame that would start at `now`, for `fps` frames
  /// per second (0 or less: no limit); the frame then counts as started at
  /// now + the wait.
  Clock::duration Next(Clock::time_point now, int fps);
  /// Next() with the real clock, sleeping through the wait.
  void Wait(int fps);

 private:
  Clock::time_point lastStart_{};
  bool started_ = false;
};

}  // namespace hf
