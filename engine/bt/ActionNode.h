// ActionNode: a leaf that runs one action task ("task"); it answers Running
// while the task runs and then the task's result. Without a task it
// succeeds at once. A tree file may also name an action task directly as a
// node ({"type": "Wait", "seconds": 2}), which makes this node around it.
#pragma once

#include <memory>

#include "engine/bt/ActionTask.h"
#include "engine/bt/Node.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class ActionNode : public Node {
 public:
  std::unique_ptr<ActionTask> task;

  std::string Caption() const override;
  static void Describe(TypeBuilder<ActionNode>& t);

 protected:
  Status OnExecute() override;
  void OnReset() override;
};

}  // namespace hf::bt
