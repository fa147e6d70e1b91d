/*
 * Wraps a yes-or-no task as a leaf that settles within the tick, so it never answers Running and
 * needs no reset work.
 */
#include "engine/bt/ConditionNode.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(ConditionNode, Node);

void ConditionNode::Describe(TypeBuilder<ConditionNode>& t) {
  t.Field("task", &ConditionNode::task);
}

std::string ConditionNode::Caption() const {
  return task ? "If " + task->Caption() : "Condition (no task)";
}

Status ConditionNode::OnExecute() {
  if (!task) return Status::Success;
  return task->Check() ? Status::Success : Status::Failure;
}

}  // namespace hf::bt
