// Timed sequences (coroutines) on the virtual clock: the frame and phase on
// which each wait resumes, nesting, and stopping with the owner.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/rx/Sequence.h"

namespace hf {
namespace {

// Checks on which frame, and in which part of it, each kind of wait resumes, and how a sequence
// ends when it is stopped, loses its owner or throws. The fixture puts an Owner in the scene and
// steps a runner by set frame lengths; the tests start coroutines on that owner. Owner notes the
// frames of its Update and LateUpdate, so a resumed coroutine can tell that it runs between the
// two. Its hooks let a test act from inside Update or a physics step. The coroutines write to test
// locals by reference, so none may resume once those locals are gone.
class Owner : public Component {
 public:
  int64_t lastUpdate = -1;
  int64_t lastLate = -1;
  std::function<void(Owner&)> onUpdate;
  std::function<void(Owner&)> onFixed;
  void Update() override {
    lastUpdate = Time::FrameCount();
    // Hooks set themselves to nullptr while they run. Called in place, that would destroy the
    // lambda and its captures in mid-call; the copy keeps them alive until it returns. FixedUpdate
    // does the same.
    if (auto f = onUpdate) f(*this);  // a copy: the hook may clear itself
  }
  void LateUpdate() override { lastLate = Time::FrameCount(); }
  void FixedUpdate() override {
    if (auto f = onFixed) f(*this);
  }
  // True when no physics step is running, Update has already run this frame and LateUpdate has
  // not. It needs an owner that has started, or lastUpdate stays behind the frame count.
  bool InTimersPhase() const {
    return !Time::InFixedStep() && lastUpdate == Time::FrameCount() &&
           lastLate < Time::FrameCount();
  }
};

struct Resumed {
  // Stays -1 until the wait resumes, which the tests use as "not yet".
  int64_t frame = -1;
  bool inTimersPhase = false;
};

// The wait is taken by value and so lives in the coroutine's own frame. owner and out are
// references and must outlive the wait.
template <class Awaitable>
Sequence WaitOnce(Awaitable wait, Owner& owner, Resumed& out) {
  co_await wait;
  out = {Time::FrameCount(), owner.InTimersPhase()};
}

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = GameObject::Create("owner")->AddComponent<Owner>();
    runner.Step();  // frame 1: the owner has started
  }
  // The time scale is static, so a test that fails while paused would otherwise leave the next one
  // paused.
  void TearDown() override { Time::SetTimeScale(1); }
  Engine engine;
  Runner runner{engine};  // 1/60 s frames
  Owner* owner = nullptr;
};

TEST_F(Sequences, EachWaitResumesOnItsDocumentedFrameInTheTimersPhase) {
  using Start = std::function<Sequence(Owner&, Resumed&)>;
  struct Case {
    const char* name;
    Start start;
    float timeScale;
    // At 1/60 s a frame, one second is 60 frames. At half speed it takes two real seconds, so 120;
    // realtime waits ignore the scale and stay at 60.
    int64_t framesLater;  // -1: not within 200 frames
  };
  const Case cases[] = {
      {"Seconds", [](Owner& o, Resumed& r) { return WaitOnce(WaitForSeconds(1), o, r); }, 1, 60},
      {"SecondsHalfSpeed", [](Owner& o, Resumed& r) { return WaitOnce(WaitForSeconds(1), o, r); },
       0.5f, 120},
      {"SecondsPaused", [](Owner& o, Resumed& r) { return WaitOnce(WaitForSeconds(1), o, r); }, 0,
       -1},
      {"SecondsZero", [](Owner& o, Resumed& r) { return WaitOnce(WaitForSeconds(0), o, r); }, 1, 1},
      {"Realtime", [](Owner& o, Resumed& r) { return WaitOnce(WaitForSecondsRealtime(1), o, r); },
       1, 60},
      {"RealtimePaused",
       [](Owner& o, Resumed& r) { return WaitOnce(WaitForSecondsRealtime(1), o, r); }, 0, 60},
      {"NextFrame", [](Owner& o, Resumed& r) { return WaitOnce(NextFrame(), o, r); }, 1, 1},
      {"NextFramePaused", [](Owner& o, Resumed& r) { return WaitOnce(NextFrame(), o, r); }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    Resumed r;
    const int64_t start = Time::FrameCount();
    SequenceRef ref = StartSequence(*owner, c.start(*owner, r));
    if (c.framesLater < 0) {
      // 200 frames are more than three real seconds, well past the one-second wait, so it is the
      // zero time scale that holds it.
      runner.RunFrames(200);
      EXPECT_EQ(r.frame, -1);
      StopSequence(ref);  // it would write to `r` once this case is over
    } else {
      // Stops one frame short and checks that nothing has resumed, so a wait that ends too early
      // fails as surely as one that ends too late.
      runner.RunFrames(static_cast<int>(c.framesLater) - 1);
      EXPECT_EQ(r.frame, -1);
      runner.Step();
      EXPECT_EQ(r.frame, start + c.framesLater);
      EXPECT_TRUE(r.inTimersPhase);
    }
    Time::SetTimeScale(1);
  }
}

TEST_F(Sequences, AWaitStartedDuringUpdateCountsFromThatFrame) {
  Resumed r;
  int64_t started = -1;
  owner->onUpdate = [&](Owner& o) {
    started = Time::FrameCount();
    StartSequence(o, WaitOnce(WaitForSeconds(0.5), o, r));
    o.onUpdate = nullptr;
  };
  // 0.5 s is 30 frames, counted from the frame that starts the wait. These 30 steps are that frame
  // and 29 more, so the wait is due on the next one.
  runner.RunFrames(30);  // the first of them starts it
  EXPECT_EQ(r.frame, -1);
  runner.Step();
  EXPECT_EQ(r.frame, started + 30);
}

struct StepSample {
  int64_t step;
  bool inStep;
  int64_t frame;
};

Sequence ThreeSteps(std::vector<StepSample>& out) {
  for (int i = 0; i < 3; ++i) {
    co_await NextPhysicsStep();
    out.push_back({Time::StepCount(), Time::InFixedStep(), Time::FrameCount()});
  }
}

TEST_F(Sequences, NextPhysicsStepResumesAfterEachFollowingStep) {
  struct Case {
    double frameSeconds;
    int64_t framesSpanned;  // frames from the first resume to the third
  };
  // One physics step takes 0.02 s. Frames of 0.02 s hold one step each, so three resumes span two
  // frames; frames of 0.04 s hold two, so the third resume falls in the next frame.
  for (const Case c : {Case{0.02, 2}, Case{0.04, 1}}) {
    SCOPED_TRACE(c.frameSeconds);
    runner.SetFrameSeconds(c.frameSeconds);
    std::vector<StepSample> got;
    // Between steps, StepCount is the index of the step that runs next, so the first resume should
    // report this same number.
    const int64_t step0 = Time::StepCount();
    StartSequence(*owner, ThreeSteps(got));
    runner.RunFrames(4);
    // An ASSERT, because the loop below indexes three entries.
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got[i].step, step0 + i);  // the step's index while it runs
      EXPECT_TRUE(got[i].inStep);
    }
    EXPECT_EQ(got[2].frame - got[0].frame, c.framesSpanned);
  }
}

TEST_F(Sequences, NextPhysicsStepFromFixedUpdateResumesAfterThatSameStep) {
  runner.SetFrameSeconds(0.02);
  std::vector<StepSample> got;
  int64_t startedInStep = -1;
  owner->onFixed = [&](Owner& o) {
    startedInStep = Time::StepCount();
    StartSequence(o, ThreeSteps(got));
    o.onFixed = nullptr;
  };
  // Three frames of one step each suffice just because the step that starts the sequence counts as
  // its first. If the wait skipped that step, got would hold two entries.
  runner.RunFrames(3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].step, startedInStep);
  EXPECT_EQ(got[1].step, startedInStep + 1);
}

TEST_F(Sequences, NextPhysicsStepWaitsOutAPause) {
  std::vector<StepSample> got;
  Time::SetTimeScale(0);
  StartSequence(*owner, ThreeSteps(got));
  runner.RunFrames(100);
  EXPECT_TRUE(got.empty());
  Time::SetTimeScale(1);
  // Ten frames of 1/60 s cover about eight physics steps, more than the three needed.
  runner.RunFrames(10);
  EXPECT_EQ(got.size(), 3u);
}

Sequence WaitForFlag(bool& flag, bool until, std::vector<std::string>& log) {
  log.push_back("before");
  // Both branches go on when flag becomes true; WaitWhile just gets the opposite condition.
  if (until) {
    co_await WaitUntil([&flag] { return flag; });
  } else {
    co_await WaitWhile([&flag] { return !flag; });
  }
  log.push_back("after@" + std::to_string(Time::FrameCount()));
}

TEST_F(Sequences, WaitUntilAndWaitWhileResumeInTheFrameTheConditionTurns) {
  for (bool until : {true, false}) {
    SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
    bool flag = false;
    std::vector<std::string> log;
    StartSequence(*owner, WaitForFlag(flag, until, log));
    runner.RunFrames(5);
    // The hook set below first runs in the next frame, so that is the frame in which the flag
    // turns.
    const int64_t turn = Time::FrameCount() + 1;
    owner->onUpdate = [&](Owner& o) {
      flag = true;  // in Update; the Timers phase of the same frame sees it
      o.onUpdate = nullptr;
    };
    runner.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after@" + std::to_string(turn)}));

    // Already true: no wait at all.
    log.clear();
    StartSequence(*owner, WaitForFlag(flag, until, log));
    // No frame is stepped before this check: the condition is tested before suspending, so
    // StartSequence itself ran the coroutine to its end.
    EXPECT_EQ(log,
              (std::vector<std::string>{"before", "after@" + std::to_string(Time::FrameCount())}));
  }
}

Sequence Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await NextFrame();
  log.push_back("child end@" + std::to_string(Time::FrameCount()));
}

Sequence Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  // Runs the child up to its first wait at once and suspends the parent until the child has
  // finished.
  co_await Child(log);
  log.push_back("parent resumes@" + std::to_string(Time::FrameCount()));
  co_await Child(log);
  log.push_back("parent end@" + std::to_string(Time::FrameCount()));
}

TEST_F(Sequences, AwaitingASequenceRunsItToTheEndFirst) {
  std::vector<std::string> log;
  const int64_t f = Time::FrameCount();
  auto ref = StartSequence(*owner, Parent(log));
  EXPECT_TRUE(IsSequenceRunning(ref));
  runner.RunFrames(3);
  auto at = [f](int k) { return std::to_string(f + k); };
  // No frame is lost between the parts. The first child ends on f+1, and in that same frame the
  // parent resumes and starts the second child, whose NextFrame then ends on f+2.
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end@" + at(1),
                                           "parent resumes@" + at(1), "child start",
                                           "child end@" + at(2), "parent end@" + at(2)}));
  EXPECT_FALSE(IsSequenceRunning(ref));
}

// Logs its destruction: shows that a stopped sequence's locals are destructed.
struct Guard {
  std::vector<std::string>* log;
  const char* name;
  ~Guard() { log->push_back(std::string(name) + " destroyed"); }
};

Sequence GuardedChild(std::vector<std::string>& log) {
  Guard g{&log, "child local"};
  // Far longer than the two frames run before the stop, so the wait cannot end by itself first.
  co_await WaitForSeconds(10);
  log.push_back("child went on");
}

Sequence Guarded(std::vector<std::string>& log) {
  Guard g{&log, "local"};
  co_await GuardedChild(log);
  log.push_back("went on");
}

TEST_F(Sequences, StoppingDestroysTheWaitingSequenceWithItsLocals) {
  enum class Stop { DestroyComponent, DestroyObject, StopSequence, StopSequences };
  struct Case {
    const char* name;
    Stop how;
  };
  const Case cases[] = {{"component destroyed", Stop::DestroyComponent},
                        {"object destroyed", Stop::DestroyObject},
                        {"StopSequence", Stop::StopSequence},
                        {"StopSequences", Stop::StopSequences}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = GameObject::Create("o")->AddComponent<Owner>();
    std::vector<std::string> log;
    SequenceRef ref = StartSequence(*o, Guarded(log));
    std::vector<std::string> otherLog;  // another owner's sequence is not touched
    SequenceRef other = StartSequence(*owner, Guarded(otherLog));
    runner.RunFrames(2);
    EXPECT_TRUE(log.empty());
    switch (c.how) {
      case Stop::DestroyComponent:
        Destroy(o);
        break;
      case Stop::DestroyObject:
        Destroy(o->gameObject());
        break;
      case Stop::StopSequence:
        StopSequence(ref);
        break;
      case Stop::StopSequences:
        StopSequences(*o);
        break;
    }
    // The two Destroy cases take effect at the end of a frame, so all cases get one step before
    // the check.
    runner.Step();
    // The awaited child goes first and then its parent, the order in which nested calls would
    // unwind.
    EXPECT_EQ(log, (std::vector<std::string>{"child local destroyed", "local destroyed"}));
    EXPECT_FALSE(IsSequenceRunning(ref));
    EXPECT_TRUE(IsSequenceRunning(other));
    EXPECT_TRUE(otherLog.empty());
    // This sequence writes to otherLog, which goes out of scope with this case, so it must not
    // live on.
    StopSequence(other);
    runner.RunSeconds(11);  // the wait would have ended by now
    EXPECT_EQ(log.size(), 2u);
    StopSequence(ref);  // stopping again does nothing
    // The two destroy cases have already removed this object; after the stop cases it still
    // exists.
    if (c.how == Stop::StopSequence || c.how == Stop::StopSequences) Destroy(o->gameObject());
    runner.Step();
  }
}

Sequence StopsItself(SequenceRef& self, std::vector<std::string>& log) {
  // self is a reference to the variable that receives StartSequence's result. Waiting a frame
  // first makes sure it has been assigned before it is used.
  co_await NextFrame();
  // A running coroutine cannot be destroyed under itself, so the stop is carried out at its next
  // co_await and the code up to there still runs.
  StopSequence(self);
  log.push_back("runs to its next wait");
  co_await NextFrame();
  log.push_back("never");
}

TEST_F(Sequences, ASequenceThatStopsItselfEndsAtItsNextWait) {
  std::vector<std::string> log;
  SequenceRef ref;
  ref = StartSequence(*owner, StopsItself(ref, log));
  runner.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"runs to its next wait"}));
  EXPECT_FALSE(IsSequenceRunning(ref));
}

Sequence Throws(std::vector<std::string>& log) {
  Guard g{&log, "local"};
  co_await NextFrame();
  throw std::runtime_error("boom");
}

Sequence AwaitsAThrower(std::vector<std::string>& log) {
  // The child's exception ends this sequence too, so the line below is never reached.
  co_await Throws(log);
  log.push_back("parent went on");
}

Sequence ConditionThrows(std::vector<std::string>& log, int& polls) {
  Guard g{&log, "local"};
  co_await WaitUntil([&polls]() -> bool {
    // The first poll comes as the wait begins and returns false. The throw therefore happens in a
    // later poll, made from the frame loop and not inside StartSequence.
    if (++polls == 2) throw std::runtime_error("boom");
    return false;
  });
  log.push_back("went on");
}

TEST_F(Sequences, AnExceptionIsLoggedAndStopsTheWholeSequence) {
  int polls = 0;
  for (bool inCondition : {false, true}) {
    SCOPED_TRACE(inCondition ? "in a wait condition" : "in the body of a child");
    Log::SetStderrEnabled(false);
    LogCapture capture;
    std::vector<std::string> log;
    SequenceRef ref = inCondition ? StartSequence(*owner, ConditionThrows(log, polls))
                                  : StartSequence(*owner, AwaitsAThrower(log));
    runner.RunFrames(3);
    Log::SetStderrEnabled(true);
    // One error is expected even where the exception passes through both a child and its parent.
    EXPECT_EQ(capture.Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"local destroyed"}));
    EXPECT_FALSE(IsSequenceRunning(ref));
  }
}

}  // namespace
}  // namespace hf
