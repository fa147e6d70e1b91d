/*
 * Connects coroutine frames to the tasks that RxSystem runs. StartSequence moves a frame into a
 * new task and starts it; each wait then writes to that task what it waits for and which frame to
 * resume, and suspends, which returns control to RxSystem. A finished child passes control
 * straight to its parent, while a finished root marks the task done.
 */
#include "engine/rx/Sequence.h"
#include "engine/core/Fail.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/RxSystem.h"

namespace hf {

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(HandleType h) noexcept {
  promise_type& p = h.promise();
  bool failed = p.task && p.task->failed;
  // After a failure the parent is not continued: the no-op handle returns control to Resume, which
  // finishes the whole task.
  if (p.continuation && !failed) return p.continuation;
  if (p.task && !p.continuation) p.task->done = true;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    HF_LOG_ERROR("sequence stopped by an exception: {}", e.what());
  } catch (...) {
    HF_LOG_ERROR("sequence stopped by an exception of unknown type");
  }
  if (task) task->failed = true;
}

SequenceRef StartSequence(Component& owner, Sequence sequence) {
  // The raw frame is owned here from now on, so each way out must destroy it or hand it to a task.
  Sequence::HandleType h = sequence.Release();
  HF_FAIL_IF_V(!h, {}, "StartSequence: empty sequence");
  if (!Engine::TryGet()) {
    HF_LOG_ERROR("StartSequence: no Engine");
    h.destroy();
    return {};
  }
  auto task = std::make_shared<detail::SequenceTask>();
  task->root = h;
  task->resumePoint = h;
  // A plain pointer is enough, since RxSystem keeps the task until Finish has destroyed the frame;
  // child sequences copy it from their parent.
  h.promise().task = task.get();
  return {RxSystem::Get().StartTask(owner, std::move(task))};
}

// A default SequenceRef has id 0, which matches no task because ids start at 1.
void StopSequence(SequenceRef ref) {
  if (Engine* e = Engine::TryGet())
    if (RxSystem* rx = e->GetSystem<RxSystem>()) rx->StopTask(ref.id);
}

void StopSequences(Component& owner) {
  if (Engine* e = Engine::TryGet())
    if (RxSystem* rx = e->GetSystem<RxSystem>()) rx->StopTasksOf(owner);
}

bool IsSequenceRunning(SequenceRef ref) {
  if (Engine* e = Engine::TryGet())
    if (RxSystem* rx = e->GetSystem<RxSystem>()) return rx->IsTaskRunning(ref.id);
  return false;
}

namespace {
// Records the wait on the sequence's task; false (do not suspend) outside a sequence.
detail::SequenceTask* BeginWait(Sequence::HandleType h, detail::WaitKind kind) {
  detail::SequenceTask* task = h.promise().task;
  HF_FAIL_IF_V(!task, nullptr, "a wait was awaited outside a started sequence; it does not wait");
  task->kind = kind;
  // This may be a child's frame; when the child ends, FinalAwaiter continues the parent.
  task->resumePoint = h;
  task->frame = Time::FrameCount();
  return task;
}
}  // namespace

bool WaitForSeconds::await_suspend(Sequence::HandleType h) const {
  auto* t = BeginWait(h, detail::WaitKind::Seconds);
  if (t) t->due = Time::Now() + seconds;
  return t != nullptr;
}

bool WaitForSecondsRealtime::await_suspend(Sequence::HandleType h) const {
  auto* t = BeginWait(h, detail::WaitKind::Realtime);
  if (t) t->due = Time::RealNow() + seconds;
  return t != nullptr;
}

bool NextFrame::await_suspend(Sequence::HandleType h) const {
  return BeginWait(h, detail::WaitKind::Frame) != nullptr;
}

bool NextPhysicsStep::await_suspend(Sequence::HandleType h) const {
  auto* t = BeginWait(h, detail::WaitKind::Step);
  // Inside AfterPhysicsStep the current step's simulation is over: wait for the next.
  if (t) t->step = Time::StepCount() + (RxSystem::Get().inAfterStep() ? 1 : 0);
  return t != nullptr;
}

bool WaitUntil::await_suspend(Sequence::HandleType h) {
  auto* t = BeginWait(h, detail::WaitKind::Condition);
  if (t) t->until = std::move(predicate);
  return t != nullptr;
}

bool WaitWhile::await_suspend(Sequence::HandleType h) {
  auto* t = BeginWait(h, detail::WaitKind::Condition);
  // An empty predicate never gets here, as await_ready lets it pass without a wait.
  if (t) t->until = [p = std::move(predicate)] { return !p(); };
  return t != nullptr;
}

}  // namespace hf
