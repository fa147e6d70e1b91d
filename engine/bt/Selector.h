// Selector: runs its children in order until one succeeds (then it
// succeeds); fails when every child has failed.
#pragma once

#include "engine/bt/OrderedComposite.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Selector : public OrderedComposite {
 public:
  Selector() : OrderedComposite(Status::Success) {}
  static void Describe(TypeBuilder<Selector>& t) {}
};

}  // namespace hf::bt
