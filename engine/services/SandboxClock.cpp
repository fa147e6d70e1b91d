/*
 * Runs callbacks after a real-time delay by scheduling them with RxSystem and keeping the returned
 * entries by id, so that they can be cancelled one by one or all together.
 */
#include "engine/services/SandboxClock.h"

#include "engine/core/Time.h"
#include "engine/rx/RxSystem.h"

namespace hf {

SandboxClock::~SandboxClock() {
  // The scheduled closures use this clock, so the entries must be flagged before the map goes
  // away.
  for (auto& [id, entry] : pending_) entry->cancelled = true;
}

double SandboxClock::Now() const {
  return Time::RealNow();
}

SandboxClock::Id SandboxClock::After(double seconds, std::function<void()> fn) {
  Id id = nextId_++;
  pending_[id] =
      RxSystem::Get().Schedule(seconds, /*realtime=*/true, [this, id, fn = std::move(fn)] {
        auto keep = std::move(fn);  // the entry goes below; keep the work alive while it runs
        // Erased before the work runs: Pending() no longer counts it, and cancelling its own id
        // from inside does nothing.
        pending_.erase(id);
        keep();
      });
  return id;
}

void SandboxClock::Cancel(Id id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  it->second->cancelled = true;
  pending_.erase(it);
}

}  // namespace hf
