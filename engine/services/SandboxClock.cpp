#include "engine/services/SandboxClock.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace hf {

double SandboxClock::Now() const {
  return Engine::TryGet() ? Time::RealNow() : now_;
}

SandboxClock::Id SandboxClock::After(double seconds, std::function<void()> fn) {
  Id id = nextId_++;
  // Work scheduled while the clock runs is never due in the same pass.
  double due = Now() + std::max(seconds, 0.0);
  tasks_.push_back({due, id, std::move(fn)});
  return id;
}

void SandboxClock::Cancel(Id id) {
  std::erase_if(tasks_, [id](const Task& t) { return t.id == id; });
}

void SandboxClock::Advance(double now) {
  if (advancing_) return;
  advancing_ = true;
  now_ = now;
  // Only work that existed when the pass began may run in it.
  const Id limit = nextId_;
  for (;;) {
    auto best = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
      if (it->id >= limit || it->due > now) continue;
      if (best == tasks_.end() || it->due < best->due ||
          (it->due == best->due && it->id < best->id))
        best = it;
    }
    if (best == tasks_.end()) break;
    auto fn = std::move(best->fn);
    tasks_.erase(best);
    fn();
  }
  advancing_ = false;
}

}  // namespace hf
