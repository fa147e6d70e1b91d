/*
 * Gives nodes their shared life cycle, with status_ recording the last answer and Reset and
 * Destroyed walking the subtree.
 */
#include "engine/bt/Node.h"

#include <typeinfo>

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

const char* StatusName(Status status) {
  switch (status) {
    case Status::Resting:
      return "resting";
    case Status::Running:
      return "running";
    case Status::Success:
      return "success";
    case Status::Failure:
      return "failure";
    case Status::Optional:
      return "optional";
  }
  return "";
}

Status Node::Execute() {
  // A composite may call Reset inside OnExecute; its answer is stored afterwards and replaces the
  // Resting left by that call.
  status_ = OnExecute();
  return status_;
}

void Node::Reset() {
  if (status_ == Status::Running) OnReset();
  status_ = Status::Resting;
  ForEachChild([](Node& child) { child.Reset(); });
}

void Node::Destroyed() {
  ForEachChild([](Node& child) { child.Destroyed(); });
  OnDestroyed();
}

std::string Node::Caption() const {
  return TypeRegistry::SimpleName(typeid(*this));
}

}  // namespace hf::bt
