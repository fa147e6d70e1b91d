// Time-based streams on the virtual clock: Delay, timers, intervals, the
// per-frame and per-step streams and the per-frame watcher.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/rx/Observable.h"
#include "engine/rx/RxSystem.h"
#include "engine/rx/Subject.h"

namespace hf {
namespace {

// Remembers the last frame of its Update and LateUpdate, to tell in which
// phase something ran.
class Probe : public Component {
 public:
  int64_t lastUpdate = -1;
  int64_t lastLate = -1;
  void Update() override { lastUpdate = Time::FrameCount(); }
  void LateUpdate() override { lastLate = Time::FrameCount(); }
  /// True between this frame's Update and LateUpdate (the Timers phase lies there).
  bool AfterUpdate() const {
    return lastUpdate == Time::FrameCount() && lastLate < Time::FrameCount();
  }
};

class TimeStreams : public ::testing::Test {
 protected:
  void SetUp() override {
    probe = GameObject::Create("probe")->AddComponent<Probe>();
    runner.Step();  // the probe starts; frame 1
  }
  Engine engine;
  Runner runner{engine};
  Probe* probe = nullptr;
};

struct Delivery {
  int value;
  int64_t frame;
  bool afterUpdate;
};

TEST_F(TimeStreams, DelayDeliversInTheFirstLaterFrameThatReachesTheDueTime) {
  struct Case {
    double frameSeconds;
    double delay;
    int64_t framesLater;
  };
  const Case cases[] = {
      {1.0 / 60, 1.0, 60},  // 60 sixtieths only add up to 1 within rounding
      {0.1, 0.5, 5},        //
      {0.1, 0.45, 5},       // due between frames: the next frame
      {1.0 / 60, 0.0, 1},   // never in the frame of the publish
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frameSeconds << " s frames, delay " << c.delay);
    runner.SetFrameSeconds(c.frameSeconds);
    Subject<int> events;
    std::vector<Delivery> got;
    auto sub = events.AsObservable().Delay(c.delay).Subscribe([&](const int& v) {
      got.push_back({v, Time::FrameCount(), probe->AfterUpdate()});
    });
    const int64_t published = Time::FrameCount();
    events.OnNext(7);
    runner.RunFrames(static_cast<int>(c.framesLater) - 1);
    EXPECT_TRUE(got.empty());
    runner.Step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].frame, published + c.framesLater);
    EXPECT_TRUE(got[0].afterUpdate);
  }
}

TEST_F(TimeStreams, DelayIsHeldWhileTheTimeScaleIsZeroAndKeepsTheOrder) {
  Subject<int> events;
  std::vector<int> got;
  int completions = 0;
  auto sub = events.AsObservable().Delay(1.0).Subscribe([&](const int& v) { got.push_back(v); },
                                                        [&] { ++completions; });
  events.OnNext(1);
  runner.RunSeconds(0.5);
  events.OnNext(2);
  events.OnNext(3);
  events.OnCompleted();
  Time::SetTimeScale(0);  // paused with 0.5 s left for the first, 1 s for the rest
  runner.RunSeconds(5);
  EXPECT_TRUE(got.empty());
  Time::SetTimeScale(1);
  runner.RunSeconds(0.5);
  EXPECT_EQ(got, (std::vector<int>{1}));
  runner.RunSeconds(0.5);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(completions, 1);  // the completion is delayed like the items
}

TEST_F(TimeStreams, DeliveriesDueInTheSameFrameRunInOrderOfDueTime) {
  runner.SetFrameSeconds(0.25);
  Subject<std::string> events;
  std::vector<std::string> got;
  auto record = [&](const std::string& s) { got.push_back(s); };
  auto slow = events.AsObservable().Delay(0.4).Subscribe(record);
  auto quick = events.AsObservable()
                   .Delay(0.3)
                   .Select([](const std::string& s) { return s + "'"; })
                   .Subscribe(record);
  events.OnNext("a");
  events.OnNext("b");
  runner.RunFrames(2);  // all four are due within the second frame
  EXPECT_EQ(got, (std::vector<std::string>{"a'", "b'", "a", "b"}));
}

class Counter : public Component {
 public:
  int heard = 0;
};

TEST_F(TimeStreams, APendingDelayedItemNeverReachesADestroyedOwner) {
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Subject<int> events;
  // The handler touches the component: reaching it after destruction would
  // be a use after free.
  events.AsObservable().Delay(0.5).Subscribe([c](const int&) { ++c->heard; }).AddTo(*c);
  events.AsObservable()
      .Delay(0.5)
      .TakeUntilDestroy(*c)
      .Subscribe([c](const int&) { ++c->heard; })
      .AddTo(*c);
  events.OnNext(1);
  Destroy(c->gameObject());
  runner.RunSeconds(1);
  EXPECT_FALSE(events.HasObservers());
}

TEST_F(TimeStreams, DelayRealtimeRunsThroughAPauseAndDisposingDropsPendingItems) {
  Subject<int> events;
  std::vector<int> real, dropped;
  auto realSub =
      events.AsObservable().DelayRealtime(1.0).Subscribe([&](const int& v) { real.push_back(v); });
  auto droppedSub = events.AsObservable().DelayRealtime(1.0).Subscribe(
      [&](const int& v) { dropped.push_back(v); });
  Time::SetTimeScale(0);
  events.OnNext(1);
  runner.RunSeconds(0.5);
  droppedSub.Dispose();
  runner.RunSeconds(0.5);
  EXPECT_EQ(real, (std::vector<int>{1}));
  EXPECT_TRUE(dropped.empty());
  Time::SetTimeScale(1);
}

TEST_F(TimeStreams, TimersAndIntervalsFollowTheirClock) {
  using Make = std::function<Observable<int64_t>()>;
  struct Case {
    const char* name;
    Make make;
    float timeScale;
    std::vector<int64_t> ticks;  // over one second of real time
    bool completes;
  };
  const Case cases[] = {
      {"Timer", [] { return Observable<int64_t>::Timer(0.5); }, 1, {0}, true},
      {"TimerPaused", [] { return Observable<int64_t>::Timer(0.5); }, 0, {}, false},
      {"TimerHalfSpeed", [] { return Observable<int64_t>::Timer(0.5); }, 0.5f, {0}, true},
      {"TimerSlowerThanTheRun", [] { return Observable<int64_t>::Timer(0.6); }, 0.5f, {}, false},
      {"TimerRealtimePaused", [] { return Observable<Unit>::TimerRealtime(0.5); }, 0, {0}, true},
      {"Interval", [] { return Observable<int64_t>::Interval(0.25); }, 1, {0, 1, 2, 3}, false},
      {"IntervalHalfSpeed",
       [] { return Observable<int64_t>::Interval(0.25); },
       0.5f,
       {0, 1},
       false},
      {"IntervalPaused", [] { return Observable<int64_t>::Interval(0.25); }, 0, {}, false},
      {"IntervalRealtimePaused",
       [] { return Observable<int64_t>::IntervalRealtime(0.25); },
       0,
       {0, 1, 2, 3},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    std::vector<int64_t> ticks;
    int completions = 0;
    auto sub =
        c.make().Subscribe([&](const int64_t& t) { ticks.push_back(t); }, [&] { ++completions; });
    runner.RunSeconds(1.0);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    Time::SetTimeScale(1);
  }
}

TEST_F(TimeStreams, AnIntervalTicksAtMostOncePerFrameAndStopsWhenDisposed) {
  std::vector<int64_t> frames;
  auto sub = Observable<int64_t>::Interval(0.001).Subscribe(
      [&](const int64_t&) { frames.push_back(Time::FrameCount()); });
  runner.RunFrames(3);
  const int64_t f = Time::FrameCount();
  EXPECT_EQ(frames, (std::vector<int64_t>{f - 2, f - 1, f}));
  sub.Dispose();
  runner.RunFrames(3);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(TimeStreams, EveryUpdateAndEveryFixedUpdateFollowFramesAndSteps) {
  runner.SetFrameSeconds(0.04);  // two physics steps per frame
  std::vector<int64_t> frames, steps;
  std::vector<bool> inStep;
  auto f = Observable<int64_t>::EveryUpdate().Subscribe([&](const int64_t& n) {
    frames.push_back(n);
    EXPECT_EQ(probe->lastUpdate, Time::FrameCount());  // after the components' Update
  });
  auto s = Observable<int64_t>::EveryFixedUpdate().Subscribe([&](const int64_t& n) {
    steps.push_back(n);
    inStep.push_back(Time::InFixedStep());
  });
  const int64_t frame0 = Time::FrameCount(), step0 = Time::StepCount();
  runner.RunFrames(3);
  Time::SetTimeScale(0);
  runner.RunFrames(2);  // frames go on, steps stop
  Time::SetTimeScale(1);
  EXPECT_EQ(frames,
            (std::vector<int64_t>{frame0 + 1, frame0 + 2, frame0 + 3, frame0 + 4, frame0 + 5}));
  std::vector<int64_t> expectedSteps;
  for (int i = 0; i < 6; ++i) expectedSteps.push_back(step0 + i);
  EXPECT_EQ(steps, expectedSteps);
  EXPECT_EQ(inStep, std::vector<bool>(6, true));
}

class Meter : public Component {
 public:
  int value = 0;
  int reads = 0;
};

TEST_F(TimeStreams, EveryValueChangedGivesTheFirstValueThenEachChangeUntilDestroyed) {
  auto* meter = GameObject::Create("meter")->AddComponent<Meter>();
  meter->value = 3;
  std::vector<int> seen;
  int completions = 0;
  auto sub = Observable<int>::EveryValueChanged(*meter, [](Meter& m) {
               ++m.reads;
               return m.value;
             }).Subscribe([&](const int& v) { seen.push_back(v); }, [&] { ++completions; });
  EXPECT_EQ(seen, (std::vector<int>{3}));  // at once
  runner.Step();
  meter->value = 4;
  runner.Step();
  runner.Step();  // unchanged: nothing
  meter->value = 3;
  runner.Step();
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 3}));
  EXPECT_EQ(meter->reads, 5);  // once at subscribe, then once per frame
  Destroy(meter->gameObject());
  runner.RunFrames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(sub.IsDisposed());
}

TEST(TimeStreamsWithoutEngine, SubscribingLogsAndStaysSilent) {
  Log::SetStderrEnabled(false);
  LogCapture log;
  int ticks = 0;
  auto sub = Observable<int64_t>::Timer(1).Subscribe([&](const int64_t&) { ++ticks; });
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "no Engine"), 1);
  EXPECT_EQ(ticks, 0);
}

// Tagged due times of one shared entry (the ragdoll's rest checks) fire in
// due-time order among ordinary timers, each with its own tag, never in the
// frame that scheduled them; cancelling the entry drops the ones still due.
TEST_F(TimeStreams, TaggedDueTimesInterleaveWithTimersAndCancelTogether) {
  std::vector<std::string> fired;
  auto entry = std::make_shared<detail::TimerEntry>();
  entry->fireTagged = [&](uint64_t tag) { fired.push_back("tag" + std::to_string(tag)); };
  RxSystem& rx = RxSystem::Get();
  rx.ScheduleTagged(0.3, entry, 1);
  auto timer =
      Observable<int64_t>::Timer(0.2).Subscribe([&](const int64_t&) { fired.push_back("timer"); });
  rx.ScheduleTagged(0.2, entry, 2);  // same due time as the timer, scheduled after it
  rx.ScheduleTagged(0.0, entry, 3);  // due at once: the next frame
  rx.ScheduleTagged(0.6, entry, 4);
  runner.Step();
  EXPECT_EQ(fired, std::vector<std::string>{"tag3"});
  runner.RunSeconds(0.4);
  EXPECT_EQ(fired, (std::vector<std::string>{"tag3", "timer", "tag2", "tag1"}));
  entry->cancelled = true;
  runner.RunSeconds(1.0);
  EXPECT_EQ(fired.size(), 4u) << "a cancelled entry's remaining due times are dropped";
}

}  // namespace
}  // namespace hf
