/*
 * Works out how long a frame must wait for its turn and, through Wait, sleeps for that time on the
 * steady clock.
 */
#include "engine/core/FrameLimiter.h"

#include <thread>

namespace hf {

FrameLimiter::Clock::duration FrameLimiter::Next(Clock::time_point now, int fps) {
  Clock::duration wait{0};
  if (fps > 0 && started_) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point due = lastStart_ + period;
    // At 50 fps the period is 20 ms, so a frame arriving 15 ms after the last start waits 5 ms.
    if (now < due) wait = due - now;
  }
  lastStart_ = now + wait;
  started_ = true;
  return wait;
}

void FrameLimiter::Wait(int fps) {
  const Clock::duration wait = Next(Clock::now(), fps);
  if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace hf
