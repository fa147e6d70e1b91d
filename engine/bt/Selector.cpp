#include "engine/bt/Selector.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(Selector, Node);

Status Selector::OnExecute() {
  if (status() != Status::Running) current_ = 0;
  while (current_ < children.size()) {
    Node* child = children[current_].get();
    Status s = child ? child->Execute() : Status::Optional;
    if (s == Status::Running) return Status::Running;
    if (s == Status::Success) {
      Reset();
      return Status::Success;
    }
    ++current_;
  }
  Reset();
  return Status::Failure;
}

}  // namespace hf::bt
