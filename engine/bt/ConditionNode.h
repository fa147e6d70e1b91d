// ConditionNode: a leaf that asks its condition task ("task") each tick and
// answers Success for true, Failure for false; without a task it succeeds.
// A tree file may name a condition task directly as a node.
#pragma once

#include <memory>

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Node.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class ConditionNode : public Node {
 public:
  std::unique_ptr<ConditionTask> task;

  std::string Caption() const override;
  static void Describe(TypeBuilder<ConditionNode>& t);

 protected:
  Status OnExecute() override;
};

}  // namespace hf::bt
