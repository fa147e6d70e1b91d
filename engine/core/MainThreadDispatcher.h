// Hands work from any thread to the main thread. Post() may be called from
// any thread at any time; Pump() runs, on the calling (main) thread, exactly
// the callbacks posted before it began, in the order they were posted.
// Callbacks posted while a pump is running (by a callback or by a worker)
// wait for the next pump, so a callback that posts again cannot starve the
// frame.
//
// The frame loop calls Main().Pump() once at the start of every frame, so a
// completion posted by a worker runs at the start of a later frame, before
// that frame's first-run and per-frame callbacks. Tests that run without the
// frame loop create their own dispatcher and pump it themselves.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hf {

class MainThreadDispatcher {
 public:
  using Task = std::function<void()>;

  /// The first thread that calls Pump() becomes the dispatcher's main thread
  /// (the process's dispatcher may be created by a worker that posts first).
  MainThreadDispatcher() = default;
  MainThreadDispatcher(const MainThreadDispatcher&) = delete;
  MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

  /// The process's dispatcher, pumped by the frame loop. Never destroyed, so
  /// workers still running during exit may post to it safely.
  static MainThreadDispatcher& Main();

  /// Queues `task` for the next Pump(). Thread-safe.
  void Post(Task task);

  /// Runs the tasks posted before this call; returns how many ran. A task that
  /// throws is logged as an error and the rest still run. Call it from the
  /// main thread only (checked in debug builds); a task that calls Pump()
  /// again gets 0 and an error line.
  size_t Pump();

  /// Tasks waiting for the next Pump(). Thread-safe.
  size_t PendingCount() const;

  /// True on the thread that pumps this dispatcher (false before the first pump).
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_.load(); }

 private:
  std::atomic<std::thread::id> mainThread_{};
  bool pumping_ = false;  // main thread only
  mutable std::mutex mutex_;
  std::vector<Task> pending_;
  std::vector<Task> running_;  // reused between pumps so a steady frame does not allocate
};

}  // namespace hf
