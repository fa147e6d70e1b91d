#include "engine/bt/OrderedComposite.h"

namespace hf::bt {

Status OrderedComposite::OnExecute() {
  if (status() != Status::Running) current_ = 0;
  while (current_ < children.size()) {
    Node* child = children[current_].get();
    Status s = child ? child->Execute() : Status::Optional;
    if (s == Status::Running) return Status::Running;
    if (s == decidedBy_) {
      Reset();
      return decidedBy_;
    }
    ++current_;  // the other outcome, or a child with nothing to do
  }
  Reset();
  return decidedBy_ == Status::Success ? Status::Failure : Status::Success;
}

}  // namespace hf::bt
