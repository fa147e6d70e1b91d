/*
 * Collects tasks under a lock and runs them in posting order when the main thread pumps. Post
 * fills pending_; Pump swaps that list into running_ and works through it.
 */
#include "engine/core/MainThreadDispatcher.h"

#include "engine/core/Fail.h"
#include "engine/core/Log.h"

#include <cassert>
#include <exception>
#include <utility>

namespace hf {

MainThreadDispatcher& MainThreadDispatcher::Main() {
  static MainThreadDispatcher* dispatcher = new MainThreadDispatcher();
  return *dispatcher;
}

void MainThreadDispatcher::Post(Task task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

size_t MainThreadDispatcher::Pump() {
  std::thread::id unset{};
  // Succeeds only while no thread is recorded, so the first Pump fixes which thread is the main
  // one.
  mainThread_.compare_exchange_strong(unset, std::this_thread::get_id());
  assert(IsMainThread() && "MainThreadDispatcher::Pump must always run on the same (main) thread");
  // A nested pump would swap running_ under the loop that is walking it.
  HF_FAIL_IF_V(
      pumping_, 0,
      "MainThreadDispatcher::Pump called from inside a pumped task; post the work instead");
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return 0;
    std::swap(pending_, running_);
  }
  // Tasks run without the lock held, so they may post (for the next pump).
  pumping_ = true;
  const size_t count = running_.size();
  for (Task& task : running_) {
    try {
      task();
    } catch (const std::exception& e) {
      // A task that throws is logged and the rest still run; it is included in the returned count.
      HF_LOG_ERROR("A main-thread task threw: {}", e.what());
    } catch (...) {
      HF_LOG_ERROR("A main-thread task threw an unknown exception");
    }
  }
  running_.clear();
  pumping_ = false;
  return count;
}

size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace hf
