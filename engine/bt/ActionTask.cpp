/*
 * Drives a task through Idle, Running and Ended, calling the hooks that subclasses override.
 */
#include "engine/bt/ActionTask.h"

#include <typeinfo>

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

Status ActionTask::Execute() {
  if (state_ == State::Idle) {
    state_ = State::Running;
    success_ = true;
    OnExecute();
    // Skipped when OnExecute has already called EndAction.
    if (state_ == State::Running) OnUpdate();
  } else if (state_ == State::Running) {
    OnUpdate();
  }
  if (state_ == State::Running) return Status::Running;
  // Back to Idle once the result is given, so the next Execute starts over.
  state_ = State::Idle;
  return success_ ? Status::Success : Status::Failure;
}

void ActionTask::Stop() {
  State was = state_;
  // Cleared before OnStop, so an EndAction called from there is ignored.
  state_ = State::Idle;
  if (was == State::Running) OnStop();
}

void ActionTask::EndAction(bool success) {
  if (state_ != State::Running) return;
  state_ = State::Ended;
  success_ = success;
}

std::string ActionTask::Caption() const {
  return TypeRegistry::SimpleName(typeid(*this));
}

}  // namespace hf::bt
