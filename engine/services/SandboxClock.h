// SandboxClock: delayed work for the sandbox service backends. Delays are in
// seconds of the engine's real (unscaled) clock, because the services they
// stand in for run outside the game: a sign-in finishes while the game is
// paused. Due work runs on the main thread, from PlatformServices in the
// frame's timer phase, in order of due time (ties in scheduling order).
// Work scheduled by running work with no delay runs in the next frame, so a
// backend never calls back from inside the call that started it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace hf {

class SandboxClock {
 public:
  using Id = uint64_t;

  /// Runs `fn` once `seconds` of real time have passed (at the earliest in the next frame).
  Id After(double seconds, std::function<void()> fn);
  /// Drops scheduled work that has not run; unknown ids are ignored.
  void Cancel(Id id);
  /// Runs the work due at `now` (real seconds since the engine started).
  void Advance(double now);
  /// The real time the clock last advanced to, or the engine's, when one runs.
  double Now() const;
  size_t Pending() const { return tasks_.size(); }

 private:
  struct Task {
    double due;
    Id id;
    std::function<void()> fn;
  };
  std::vector<Task> tasks_;  // unsorted; the list stays short
  Id nextId_ = 1;
  double now_ = 0;
  bool advancing_ = false;
};

}  // namespace hf
