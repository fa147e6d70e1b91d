/*
 * Turns the engine's phase hooks into stream deliveries, timer callbacks and coroutine
 * resumptions. Timers sit in two heaps, one per clock, and RunTimers drains what is due into a
 * batch before it fires anything. Sequences sit in tasks_ and go through StartTask, Resume and
 * finally Finish. Code run from here can call back into the system, so finished tasks stay in the
 * list until taskDepth_ is back to 0 and CompactTasks drops them.
 */
#include "engine/rx/RxSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/Sequence.h"

namespace hf {

namespace {
// std heap algorithms build a max-heap: "greater" puts the earliest on top.
struct Later {
  template <class D>
  bool operator()(const D& a, const D& b) const {
    // On equal due times the lower seq counts as earlier, so timers due together fire in the order
    // they were scheduled.
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};
}  // namespace

RxSystem::RxSystem()
    : frames_(detail::ObserverList<int64_t>::Make()),
      steps_(detail::ObserverList<int64_t>::Make()) {}

RxSystem::~RxSystem() {
  // Owners are gone by now (the engine frees objects before systems); end
  // whatever sequences remain so their locals are destructed.
  ++taskDepth_;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto task = tasks_[i];
    if (!task->finished) Finish(*task);
  }
  --taskDepth_;
  tasks_.clear();
}

RxSystem& RxSystem::Get() {
  return Engine::Get().GetOrCreateSystem<RxSystem>();
}

std::shared_ptr<detail::TimerEntry> RxSystem::Schedule(double seconds, bool realtime,
                                                       std::function<void()> fire, double period) {
  auto entry = std::make_shared<detail::TimerEntry>();
  entry->fire = std::move(fire);
  entry->period = period;
  entry->realtime = realtime;
  double now = realtime ? Time::RealNow() : Time::Now();
  auto& heap = realtime ? real_ : scaled_;
  // A negative delay counts as 0. The heap shares ownership of the entry, so a caller may drop the
  // returned pointer and the timer still fires.
  heap.push_back({now + std::max(0.0, seconds), nextSeq_++, Time::FrameCount(), 0, entry});
  std::push_heap(heap.begin(), heap.end(), Later{});
  return entry;
}

void RxSystem::ScheduleTagged(double seconds, const std::shared_ptr<detail::TimerEntry>& entry,
                              uint64_t tag) {
  double now = entry->realtime ? Time::RealNow() : Time::Now();
  auto& heap = entry->realtime ? real_ : scaled_;
  heap.push_back({now + std::max(0.0, seconds), nextSeq_++, Time::FrameCount(), tag, entry});
  std::push_heap(heap.begin(), heap.end(), Later{});
}

Disposable RxSystem::ScheduleDisposable(double seconds, bool realtime, std::function<void()> fire,
                                        double period) {
  std::weak_ptr<detail::TimerEntry> entry = Schedule(seconds, realtime, std::move(fire), period);
  return Disposable([entry] {
    if (auto e = entry.lock()) e->cancelled = true;
  });
}

void RxSystem::RunTimers(std::vector<Due>& heap, double now) {
  // Take out everything due first: entries scheduled while these run (and the
  // next tick of an interval) wait for a later frame.
  batch_.clear();
  while (!heap.empty() && heap.front().due <= now + kTimeEpsilon) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    batch_.push_back(std::move(heap.back()));
    heap.pop_back();
  }
  if (batch_.empty()) return;
  std::vector<Due> batch;
  batch.swap(batch_);  // a timer may schedule (and so touch batch_) while it runs
  const int64_t frame = Time::FrameCount();
  for (Due& d : batch) {
    // Checked just before firing, so a timer can cancel a later one of the same batch. A cancelled
    // entry stays in its heap until its due time brings it here.
    if (d.entry->cancelled) continue;
    if (d.frame < frame) {
      if (d.entry->fireTagged) {
        d.entry->fireTagged(d.tag);
        continue;
      }
      d.entry->fire();
      if (d.entry->cancelled || d.entry->period <= 0) continue;
      // Counts from the due time, not from now, so late frames add no drift: due 10.0 with period
      // 0.5, fired at 10.02, is next due at 10.5.
      d.due += d.entry->period;
      // With due 10.0, period 0.1 and now 10.35, the next due time 10.1 has passed too, so it
      // becomes 10.45 and the missed ticks are dropped.
      if (d.due <= now + kTimeEpsilon) d.due = now + d.entry->period;  // fell behind: resync
      d.seq = nextSeq_++;
      d.frame = frame;
    }
    // Scheduled in this frame: back as it was, keeping its place among equals.
    heap.push_back(std::move(d));
    std::push_heap(heap.begin(), heap.end(), Later{});
  }
  batch.clear();
  if (batch_.empty()) batch_.swap(batch);  // keep the buffer
}

bool RxSystem::PollCondition(detail::SequenceTask& task) {
  if (!task.until) return true;
  // The condition is part of the sequence: if it throws, the sequence stops.
  try {
    return task.until();
  } catch (const std::exception& e) {
    HF_LOG_ERROR("sequence stopped by an exception in its wait condition: {}", e.what());
  } catch (...) {
    HF_LOG_ERROR("sequence stopped by an exception in its wait condition");
  }
  Finish(task);
  return false;
}

void RxSystem::FixedUpdate(float) {
  steps_->OnNext(Time::StepCount());
}

void RxSystem::AfterPhysicsStep() {
  inAfterStep_ = true;
  ++taskDepth_;
  const int64_t step = Time::StepCount();
  // Tasks started during the loop lie past n and are not visited. The raised taskDepth_ keeps
  // finished ones in place, so indices stay valid.
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::SequenceTask& t = *tasks_[i];
    if (!t.finished && !t.running && t.kind == detail::WaitKind::Step && step >= t.step) Resume(t);
  }
  --taskDepth_;
  inAfterStep_ = false;
  CompactTasks();
}

void RxSystem::Update() {
  frames_->OnNext(Time::FrameCount());
}

void RxSystem::Timers() {
  RunTimers(scaled_, Time::Now());
  RunTimers(real_, Time::RealNow());

  ++taskDepth_;
  const int64_t frame = Time::FrameCount();
  const double now = Time::Now();
  const double realNow = Time::RealNow();
  const size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    auto keep = tasks_[i];
    detail::SequenceTask& t = *keep;
    // A wait recorded in frame 100 is first looked at in frame 101, so even WaitForSeconds(0)
    // gives up one frame. This also skips sequences that a timer started just above.
    if (t.finished || t.running || t.frame >= frame) continue;
    bool ready = false;
    switch (t.kind) {
      case detail::WaitKind::Seconds:
        ready = now + kTimeEpsilon >= t.due;
        break;
      case detail::WaitKind::Realtime:
        ready = realNow + kTimeEpsilon >= t.due;
        break;
      case detail::WaitKind::Frame:
        ready = true;
        break;
      case detail::WaitKind::Condition:
        ready = PollCondition(t);
        break;
      default:
        break;
    }
    if (ready && !t.finished) Resume(t);
  }
  --taskDepth_;
  CompactTasks();
}

uint64_t RxSystem::StartTask(Component& owner, std::shared_ptr<detail::SequenceTask> task) {
  task->id = ++nextTaskId_;
  task->owner = &owner;
  uint64_t id = task->id;
  // Registered before the first Resume, because the sequence may end in it and Finish then needs
  // cleanupId to take the hook off the owner.
  task->cleanupId = owner.AddCleanup([this, id] { StopTask(id); });
  tasks_.push_back(task);
  ++taskDepth_;
  Resume(*task);
  --taskDepth_;
  CompactTasks();
  return id;
}

void RxSystem::StopTask(uint64_t id) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->id != id) continue;
    auto keep = tasks_[i];
    if (keep->finished) return;
    // A frame cannot be destroyed while its code is executing, so the stop is only noted and
    // Resume carries it out.
    if (keep->running) {
      keep->stopped = true;  // finished once it reaches its next wait
      return;
    }
    ++taskDepth_;
    Finish(*keep);
    --taskDepth_;
    CompactTasks();
    return;
  }
}

void RxSystem::StopTasksOf(Component& owner) {
  // Ids are gathered first, since StopTask can erase from tasks_ and would upset a loop over it.
  std::vector<uint64_t> ids;
  for (const auto& t : tasks_)
    if (!t->finished && t->owner.Get() == &owner) ids.push_back(t->id);
  for (uint64_t id : ids) StopTask(id);
}

bool RxSystem::IsTaskRunning(uint64_t id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return !t->finished && !t->stopped;
  return false;
}

void RxSystem::Resume(detail::SequenceTask& task) {
  task.kind = detail::WaitKind::None;
  task.until = nullptr;
  task.running = true;
  // Returns when the innermost frame suspends at its next wait, or when the sequence has ended or
  // failed. By then BeginWait has stored the new kind and resumePoint, which is why kind and until
  // are cleared before this call and not after.
  task.resumePoint.resume();
  task.running = false;
  if (task.done || task.failed || task.stopped) Finish(task);
}

void RxSystem::Finish(detail::SequenceTask& task) {
  if (task.finished) return;
  // Set before anything else, so that a nested Finish reached from a destructor run below returns
  // at once.
  task.finished = true;
  if (Component* owner = task.owner.Get()) owner->RemoveCleanup(task.cleanupId);
  // Destroying the root frame destroys any child it awaits, with their locals;
  // those destructors may start or stop other sequences.
  std::coroutine_handle<> root = std::exchange(task.root, {});
  task.resumePoint = {};
  task.until = nullptr;
  if (root) root.destroy();
}

void RxSystem::CompactTasks() {
  // Above 0 a loop over tasks_, a Resume or a Finish is still on the stack, and erasing could
  // shift its indices or free its task; the outermost caller compacts once it is done.
  if (taskDepth_ != 0) return;
  std::erase_if(tasks_, [](const auto& t) { return t->finished; });
}

}  // namespace hf
