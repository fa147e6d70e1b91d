#include "engine/core/ThreadPool.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace hf {

ThreadPool::ThreadPool(int workers) {
  if (workers <= 0) workers = static_cast<int>(std::thread::hardware_concurrency()) - 1;
  workers = std::clamp(workers, kMinWorkers, kMaxWorkers);
  workers_.reserve(workers);
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

ThreadPool& ThreadPool::Shared() {
  static ThreadPool pool;
  return pool;
}

void ThreadPool::Submit(Task task) {
  if (!task) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ThreadPool::WorkerLoop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || head_ < queue_.size(); });
      // Drain before stopping: queued work is never silently lost.
      if (head_ == queue_.size()) return;
      task = std::move(queue_[head_]);
      queue_[head_++] = nullptr;
      // The list keeps its buffer: once it has room, a submit allocates only
      // what the task itself needs (nothing for a small one).
      if (head_ == queue_.size()) {
        queue_.clear();
        head_ = 0;
      } else if (head_ * 2 > queue_.capacity()) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
      }
    }
    try {
      task();
    } catch (const std::exception& e) {
      HF_LOG_ERROR("A worker task threw: {}", e.what());
    } catch (...) {
      HF_LOG_ERROR("A worker task threw an unknown exception");
    }
  }
}

}  // namespace hf
