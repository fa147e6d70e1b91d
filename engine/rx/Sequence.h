// Sequence: a timed sequence of game code written as a C++20 coroutine.
//
//   Sequence Blink(Light& light) {
//     for (int i = 0; i < 3; ++i) {
//       light.SetOn(false);
//       co_await WaitForSeconds(0.2);
//       light.SetOn(true);
//       co_await NextFrame();
//     }
//   }
//   StartSequence(*this, Blink(light));
//
// A Sequence does nothing until started. StartSequence(owner, seq) runs it at
// once up to its first wait; from then on RxSystem resumes it. It belongs to
// `owner`: when the component (or its object) is destroyed, or StopSequence is
// called, its coroutine frame is destroyed where it waits, so its locals are
// destructed and the code after the wait never runs. Disabling the owner does
// not pause it. A sequence that stops itself runs on to its next wait.
//
// Where each wait resumes (F = the frame in which the wait starts; Now() and
// RealNow() as in engine/core/Time.h):
//   WaitForSeconds(s)          Timers phase of the first frame after F with
//                              Now() >= start + s; held while the scale is 0
//   WaitForSecondsRealtime(s)  the same on RealNow()
//   NextFrame()                Timers phase of frame F + 1
//   WaitUntil(p) / WaitWhile(p)  no wait at all if p already holds (fails);
//                              otherwise p is polled in the Timers phase of
//                              every frame after F, resuming on the first hit
//   NextPhysicsStep()          AfterPhysicsStep of the next physics step whose
//                              simulation has not run yet: the current step
//                              when waiting from a FixedUpdate, the next one
//                              when waiting from AfterPhysicsStep or a frame
//                              phase (that may be several frames away while
//                              the time scale is 0)
//   co_await other()           runs `other` at once until it finishes
//                              (through its own waits), then continues
//                              in the same phase
// Within one Timers phase, timers and delayed deliveries run before sequences,
// and sequences resume in the order in which they were started.
//
// An exception escaping a sequence (or its wait condition) is logged and stops
// the whole sequence.
// Lambdas that are coroutines must not capture: their captures die with the
// lambda object, before the sequence resumes. Pass what they need as
// parameters instead. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Handle.h"

namespace hf {

class Component;
class Sequence;

namespace detail {
enum class WaitKind { None, Seconds, Realtime, Frame, Condition, Step };

// One started sequence: its root frame and what it waits for.
struct SequenceTask {
  uint64_t id = 0;
  std::coroutine_handle<> root;
  std::coroutine_handle<> resumePoint;  // innermost suspended frame
  WaitKind kind = WaitKind::None;
  double due = 0;
  int64_t frame = 0;
  int64_t step = 0;
  std::function<bool()> until;
  Handle<Component> owner;
  uint64_t cleanupId = 0;
  bool running = false;
  bool done = false;
  bool failed = false;
  bool stopped = false;
  bool finished = false;  // frame destroyed, entry to be dropped
};
}  // namespace detail

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using HandleType = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(HandleType h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::SequenceTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent, if any
    Sequence get_return_object() { return Sequence(HandleType::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  // co_await of a child sequence: it runs inside the parent's task.
  struct ChildAwaiter {
    HandleType child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(HandleType parent) noexcept {
      child.promise().task = parent.promise().task;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };

  Sequence() = default;
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  /// Lets a sequence co_await another; the child's frame is kept by this
  /// Sequence, which lives in the parent's frame for the duration of the await.
  ChildAwaiter operator co_await() const& noexcept { return {handle_}; }
  ChildAwaiter operator co_await() const&& noexcept { return {handle_}; }

  /// Hands the frame over (StartSequence); the Sequence is empty afterwards.
  HandleType Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Sequence(HandleType h) : handle_(h) {}
  HandleType handle_;
};

/// Names a started sequence for StopSequence; stays valid (and inert) after it ends.
struct SequenceRef {
  uint64_t id = 0;
  constexpr bool operator==(const SequenceRef&) const = default;
};

/// Starts `sequence`, owned by `owner`; runs it at once up to its first wait.
SequenceRef StartSequence(Component& owner, Sequence sequence);
/// Stops a started sequence (its frame is destroyed); nothing if it has ended.
void StopSequence(SequenceRef ref);
/// Stops every sequence that `owner` started.
void StopSequences(Component& owner);
/// True while the sequence is started and has not ended or been stopped.
bool IsSequenceRunning(SequenceRef ref);

// Awaitables. Each may only be awaited inside a Sequence.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Sequence::HandleType h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Sequence::HandleType h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Sequence::HandleType h) const;
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Sequence::HandleType h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || predicate(); }
  bool await_suspend(Sequence::HandleType h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || !predicate(); }
  bool await_suspend(Sequence::HandleType h);
  void await_resume() const noexcept {}
};

}  // namespace hf
