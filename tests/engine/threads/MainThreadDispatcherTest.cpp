/*
 * Checks the hand-over of tasks from other threads to the one that pumps. Post only queues a task;
 * Pump runs, on its caller's thread, what was queued and returns how many tasks it ran. A task
 * that throws is logged and still counted, and a task posted during a pump stays queued for the
 * next.
 */
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace hf {
namespace {

TEST(MainThreadDispatcher, PumpRunsPostedTasksInOrderOnThePumpingThread) {
  MainThreadDispatcher dispatcher;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  // Posted from other threads, one after the other so the order is defined.
  for (int i = 0; i < 3; ++i) {
    // Both lambdas copy `i`: the task runs in Pump() below, when the loop variable is gone.
    std::thread([&, i] {
      dispatcher.Post([&, i] {
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }).join();
  }
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(dispatcher.PendingCount(), 3u);
  EXPECT_EQ(dispatcher.Pump(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(dispatcher.IsMainThread());
  EXPECT_EQ(dispatcher.Pump(), 0u);
}

TEST(MainThreadDispatcher, TaskPostedDuringAPumpWaitsForTheNextOne) {
  MainThreadDispatcher dispatcher;
  int frame = 0;
  std::vector<int> ranInFrame;
  // A task that keeps re-posting itself must run once per pump, not loop.
  std::function<void()> again = [&] {
    ranInFrame.push_back(frame);
    // Runs 1 and 2 post again and run 3 does not, so the fourth pump finds an empty queue and adds
    // no entry.
    if (ranInFrame.size() < 3) dispatcher.Post(again);
  };
  dispatcher.Post(again);
  for (frame = 1; frame <= 4; ++frame) dispatcher.Pump();
  EXPECT_EQ(ranInFrame, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcher, ThrowingTaskIsLoggedAndTheRestRun) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  MainThreadDispatcher dispatcher;
  bool after = false;
  dispatcher.Post([] { throw std::runtime_error("bad completion"); });
  dispatcher.Post([&] { after = true; });
  EXPECT_EQ(dispatcher.Pump(), 2u);
  Log::SetStderrEnabled(true);
  EXPECT_TRUE(after);
  EXPECT_EQ(log.Count(LogLevel::Error, "bad completion"), 1);
}

TEST(MainThreadDispatcher, PostsFromManyThreadsAreAllDelivered) {
  MainThreadDispatcher dispatcher;
  int count = 0;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&] {
      // A plain int is enough for the count, as the tasks run inside Pump() on this one thread.
      for (int i = 0; i < 500; ++i) dispatcher.Post([&] { ++count; });
    });
  }
  // Pump while the posters run: nothing may be lost or run twice in the hand-over.
  size_t ran = 0;
  while (ran < 2000) {
    ran += dispatcher.Pump();
    std::this_thread::yield();
  }
  for (auto& t : posters) t.join();
  // With the posters joined nothing new can arrive, so a task left over here would be one queued
  // beyond the 2000.
  EXPECT_EQ(dispatcher.Pump(), 0u);
  EXPECT_EQ(count, 2000);
}

}  // namespace
}  // namespace hf
