#include "engine/bt/ActionTask.h"

#include <typeinfo>

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

Status ActionTask::Execute() {
  if (!running_) {
    running_ = true;
    success_ = true;
    OnExecute();
  }
  if (running_) OnUpdate();
  if (running_) return Status::Running;
  return success_ ? Status::Success : Status::Failure;
}

void ActionTask::Stop() {
  if (!running_) return;
  running_ = false;
  OnStop();
}

void ActionTask::EndAction(bool success) {
  if (!running_) return;
  running_ = false;
  success_ = success;
}

std::string ActionTask::Caption() const {
  return TypeRegistry::SimpleName(typeid(*this));
}

}  // namespace hf::bt
