// SandboxClock: delayed work for the sandbox service backends, on the
// reactive layer's real-time timers. Delays are in seconds of the engine's
// real (unscaled) clock, because the services they stand in for run outside
// the game: a sign-in finishes while the game is paused. Due work runs on
// the main thread in the Timers phase of a later frame, never in the frame
// that scheduled it, in order of due time. Cancelling is safe at any time;
// work left when the clock goes away is dropped. Needs an Engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace hf {

namespace detail {
struct TimerEntry;
}

class SandboxClock {
 public:
  using Id = uint64_t;

  SandboxClock() = default;
  ~SandboxClock();
  SandboxClock(const SandboxClock&) = delete;
  SandboxClock& operator=(const SandboxClock&) = delete;

  /// Runs `fn` once `seconds` of real time have passed (at the earliest in the next frame).
  Id After(double seconds, std::function<void()> fn);
  /// Drops scheduled work that has not run; unknown ids are ignored.
  void Cancel(Id id);
  /// Real seconds since the engine started.
  double Now() const;
  size_t Pending() const { return pending_.size(); }

 private:
  std::unordered_map<Id, std::shared_ptr<detail::TimerEntry>> pending_;
  Id nextId_ = 1;
};

}  // namespace hf
