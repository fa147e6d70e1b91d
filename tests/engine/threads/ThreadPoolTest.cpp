/*
 * Checks that ThreadPool runs tasks on its own threads, keeps its worker count within limits and
 * carries on after tasks that throw. Several tests put the pool in an inner block: its destructor
 * runs the work still queued before it returns, so the checks after the block see final counts.
 * The SubmitThen tests add a MainThreadDispatcher, which holds the completion from the worker
 * until the test thread pumps.
 */
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace hf {
namespace {

TEST(ThreadPool, WorkerCountStaysSmall) {
  // Requests outside the limits are clamped: 1 is raised to 2, 16 is cut to 4, and 3 stays.
  struct Case {
    int asked, expected;
  } cases[] = {{1, 2}, {3, 3}, {16, 4}};
  for (const Case& c : cases) EXPECT_EQ(ThreadPool(c.asked).WorkerCount(), c.expected) << c.asked;
  int picked = ThreadPool().WorkerCount();
  EXPECT_GE(picked, ThreadPool::kMinWorkers);
  EXPECT_LE(picked, ThreadPool::kMaxWorkers);
}

TEST(ThreadPool, RunsTasksOffTheCallingThreadOnEveryWorker) {
  ThreadPool pool(3);
  // Each task holds its worker until all three have arrived, which only
  // happens if the three tasks really run side by side.
  std::mutex mutex;
  std::condition_variable arrived;
  std::set<std::thread::id> threads;
  for (int i = 0; i < 3; ++i) {
    pool.Submit([&] {
      std::unique_lock lock(mutex);
      threads.insert(std::this_thread::get_id());
      arrived.notify_all();
      // Waiting releases the mutex, which lets the other tasks add their ids. The time limit turns
      // a missing worker into a failed check instead of a hang.
      arrived.wait_for(lock, std::chrono::seconds(10), [&] { return threads.size() == 3; });
    });
  }
  std::unique_lock lock(mutex);
  ASSERT_TRUE(
      arrived.wait_for(lock, std::chrono::seconds(10), [&] { return threads.size() == 3; }));
  EXPECT_FALSE(threads.count(std::this_thread::get_id()));
}

TEST(ThreadPool, ShutdownRunsEverythingAlreadySubmitted) {
  std::atomic<int> ran{0};
  {
    ThreadPool pool(2);
    // The first task holds a worker so that most of the rest are still queued
    // when the destructor starts.
    pool.Submit([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ran.fetch_add(1);
    });
    for (int i = 0; i < 200; ++i) pool.Submit([&] { ran.fetch_add(1); });
  }
  EXPECT_EQ(ran.load(), 201);
}

TEST(ThreadPool, FollowUpsSubmittedDuringShutdownStillRun) {
  std::atomic<int> ran{0};
  {
    ThreadPool pool(2);
    pool.Submit([&] {
      // The block may end and the destructor start before this inner Submit is reached, so the
      // pool must still accept work from a running task.
      pool.Submit([&] { ran.fetch_add(1); });
      ran.fetch_add(1);
    });
  }
  EXPECT_EQ(ran.load(), 2);
}

TEST(ThreadPool, ThrowingTaskIsLoggedAndWorkersCarryOn) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  std::atomic<int> ran{0};
  {
    ThreadPool pool(2);
    pool.Submit([] { throw std::runtime_error("boom"); });
    // An int is not a std::exception and has no message, so it shows up in the total of 2 errors
    // but not in the "boom" count.
    pool.Submit([] { throw 42; });
    for (int i = 0; i < 10; ++i) pool.Submit([&] { ran.fetch_add(1); });
  }
  Log::SetStderrEnabled(true);
  EXPECT_EQ(ran.load(), 10);
  EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(ThreadPool, SubmitThenDeliversTheResultOnTheMainThreadAtALaterPump) {
  MainThreadDispatcher dispatcher;
  dispatcher.Pump();  // this thread is the main thread
  ThreadPool pool(2);
  std::thread::id workerThread, doneThread;
  std::string result;
  pool.SubmitThen(
      [&] {
        workerThread = std::this_thread::get_id();
        return std::string("saved");
      },
      [&](std::string r) {
        doneThread = std::this_thread::get_id();
        result = std::move(r);
      },
      dispatcher);
  // The completion waits in the dispatcher until somebody pumps.
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dispatcher.PendingCount() == 0 && std::chrono::steady_clock::now() < limit)
    std::this_thread::yield();
  ASSERT_EQ(dispatcher.PendingCount(), 1u);
  // Still empty although the work is done: queuing the completion must not run it.
  EXPECT_TRUE(result.empty());
  EXPECT_EQ(dispatcher.Pump(), 1u);
  EXPECT_EQ(result, "saved");
  EXPECT_EQ(doneThread, std::this_thread::get_id());
  EXPECT_NE(workerThread, std::this_thread::get_id());
}

TEST(ThreadPool, SubmitThenSkipsTheCompletionWhenTheWorkThrows) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  MainThreadDispatcher dispatcher;
  bool called = false;
  {
    // The block makes sure the work has thrown before Pump() is called; otherwise a count of 0
    // could just mean it had not run yet.
    ThreadPool pool(2);
    // `-> int` is needed because a lambda that only throws would be deduced as returning void,
    // leaving no value for the completion.
    pool.SubmitThen([]() -> int { throw std::runtime_error("disk gone"); },
                    [&](int) { called = true; }, dispatcher);
  }
  Log::SetStderrEnabled(true);
  EXPECT_EQ(dispatcher.Pump(), 0u);
  EXPECT_FALSE(called);
  EXPECT_EQ(log.Count(LogLevel::Error, "disk gone"), 1);
}

}  // namespace
}  // namespace hf
