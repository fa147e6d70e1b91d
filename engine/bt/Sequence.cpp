#include "engine/bt/Sequence.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(Sequence, Node);

Status Sequence::OnExecute() {
  if (status() != Status::Running) current_ = 0;
  while (current_ < children.size()) {
    Node* child = children[current_].get();
    Status s = child ? child->Execute() : Status::Optional;
    if (s == Status::Running) return Status::Running;
    if (s == Status::Failure) {
      Reset();
      return Status::Failure;
    }
    ++current_;  // success, or a child with nothing to do
  }
  Reset();
  return Status::Success;
}

}  // namespace hf::bt
