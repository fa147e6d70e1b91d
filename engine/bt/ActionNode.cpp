/*
 * Passes execution and reset of a tree node on to the task it owns.
 */
#include "engine/bt/ActionNode.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(ActionNode, Node);

void ActionNode::Describe(TypeBuilder<ActionNode>& t) {
  t.Field("task", &ActionNode::task);
}

std::string ActionNode::Caption() const {
  return task ? task->Caption() : "Action (no task)";
}

Status ActionNode::OnExecute() {
  return task ? task->Execute() : Status::Success;
}

// Stops a task still running, so the next execution starts it afresh.
void ActionNode::OnReset() {
  if (task) task->Stop();
}

}  // namespace hf::bt
