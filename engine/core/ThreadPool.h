// A small fixed pool of worker threads for work that must not stall a frame:
// writing the save file, decoding, anything blocking. Tasks start in the order
// they were submitted; with more than one worker they may finish in any order.
// Destroying the pool runs every task already submitted, then joins the
// workers, so a save handed over just before exit still reaches the disk.
// A task that throws is logged as an error; the worker carries on.
//
// Work that needs to touch scene objects posts its completion back through
// the MainThreadDispatcher (SubmitThen does both steps), and that completion
// runs at the start of a later frame.
#pragma once

#include "engine/core/MainThreadDispatcher.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace hf {

class ThreadPool {
 public:
  using Task = std::function<void()>;

  static constexpr int kMinWorkers = 2;
  static constexpr int kMaxWorkers = 4;

  /// `workers` is clamped to [kMinWorkers, kMaxWorkers]; 0 picks from the
  /// hardware (one fewer than the cores, leaving one for the main thread).
  explicit ThreadPool(int workers = 0);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  /// The process's pool. Created on first use, shut down at exit (after the
  /// tasks already submitted have run).
  static ThreadPool& Shared();

  /// Queues `task` for a worker. Thread-safe. A task may submit follow-ups,
  /// also while the pool drains during shutdown; they run before it finishes.
  void Submit(Task task);

  /// Runs `work()` on a worker, then posts `done(result)` to `dispatcher`, so
  /// the completion runs on the main thread at a later pump. `work` must
  /// return a value (a bool for success will do). If `work` throws, the error
  /// is logged and `done` is never called.
  template <class Work, class Done>
  void SubmitThen(Work work, Done done,
                  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Main()) {
    Submit([work = std::move(work), done = std::move(done), &dispatcher]() mutable {
      auto result = std::make_shared<decltype(work())>(work());
      dispatcher.Post([done = std::move(done), result]() mutable { done(std::move(*result)); });
    });
  }

  int WorkerCount() const { return static_cast<int>(workers_.size()); }

 private:
  void WorkerLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> queue_;  // tasks from head_ on wait; the ones before it have run
  size_t head_ = 0;
  bool stopping_ = false;  // destructor began: workers drain the queue, then exit
  std::vector<std::thread> workers_;
};

}  // namespace hf
