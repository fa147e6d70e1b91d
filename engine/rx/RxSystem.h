// RxSystem: the engine system that drives everything time-based in the
// reactive layer. Created on demand (RxSystem::Get()). Within a frame
// (see engine/core/Engine.h for the phases):
//   FixedUpdate hook       per-step streams (EveryFixedUpdate)
//   AfterPhysicsStep hook  sequences waiting for NextPhysicsStep()
//   Update hook            per-frame streams (EveryUpdate, EveryValueChanged)
//   Timers hook            timers, intervals and delayed deliveries (in order
//                          of due time), then sequences waiting for time,
//                          a frame or a condition
// Timing rule shared by timers, delays and waits: something scheduled at
// scaled time t for s seconds fires in the Timers phase of the first frame
// after the current one whose Time::Now() >= t + s (real-time variants use
// Time::RealNow()). A time scale of 0 stops Now(), so scaled entries are held.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/rx/ObserverList.h"

namespace hf {

class Component;

namespace detail {
struct SequenceTask;

// One scheduled timer; cancelling only flags it (it may be running). An
// entry with fireTagged set is shared by many one-shot due times (see
// RxSystem::ScheduleTagged); each due time hands its tag to it.
struct TimerEntry {
  std::function<void()> fire;
  std::function<void(uint64_t tag)> fireTagged;
  double period = 0;  // > 0: repeats every `period` seconds
  bool realtime = false;
  bool cancelled = false;
};
}  // namespace detail

class RxSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 0;
  /// Tolerance on due times, so that 60 frames of 1/60 s make one second.
  static constexpr double kTimeEpsilon = 1e-9;

  RxSystem();
  ~RxSystem() override;

  /// The current Engine's RxSystem, created on first use. Needs an Engine.
  static RxSystem& Get();

  /// Runs `fire` `seconds` from now (see the timing rule above); with
  /// period > 0 again every `period` seconds, at most once per frame.
  std::shared_ptr<detail::TimerEntry> Schedule(double seconds, bool realtime,
                                               std::function<void()> fire, double period = 0);
  /// One more one-shot due time `seconds` from now for a shared entry whose
  /// fireTagged receives `tag`: timing and order as for Schedule, without an
  /// allocation per call once the heap has grown. Cancelling the entry drops
  /// all of its due times.
  void ScheduleTagged(double seconds, const std::shared_ptr<detail::TimerEntry>& entry,
                      uint64_t tag);
  /// Cancels on dispose; the system may be gone by then.
  Disposable ScheduleDisposable(double seconds, bool realtime, std::function<void()> fire,
                                double period = 0);

  /// Per-frame (frame count) and per-step (step count) delivery lists.
  const std::shared_ptr<detail::ObserverList<int64_t>>& frames() const { return frames_; }
  const std::shared_ptr<detail::ObserverList<int64_t>>& steps() const { return steps_; }

  // Sequences (see engine/rx/Sequence.h).
  uint64_t StartTask(Component& owner, std::shared_ptr<detail::SequenceTask> task);
  void StopTask(uint64_t id);
  void StopTasksOf(Component& owner);
  bool IsTaskRunning(uint64_t id) const;
  bool inAfterStep() const { return inAfterStep_; }

  void FixedUpdate(float dt) override;
  void AfterPhysicsStep() override;
  void Update() override;
  void Timers() override;

 private:
  struct Due {
    double due;
    uint64_t seq;
    int64_t frame;  // frame in which it was scheduled: never fires in that one
    uint64_t tag;   // handed to a shared entry's fireTagged
    std::shared_ptr<detail::TimerEntry> entry;
  };
  void RunTimers(std::vector<Due>& heap, double now);
  bool PollCondition(detail::SequenceTask& task);
  void Resume(detail::SequenceTask& task);
  void Finish(detail::SequenceTask& task);
  void CompactTasks();

  std::vector<Due> scaled_, real_;  // min-heaps on (due, seq)
  std::vector<Due> batch_;
  uint64_t nextSeq_ = 0;
  std::shared_ptr<detail::ObserverList<int64_t>> frames_;
  std::shared_ptr<detail::ObserverList<int64_t>> steps_;
  std::vector<std::shared_ptr<detail::SequenceTask>> tasks_;
  uint64_t nextTaskId_ = 0;
  int taskDepth_ = 0;
  bool inAfterStep_ = false;
};

}  // namespace hf
