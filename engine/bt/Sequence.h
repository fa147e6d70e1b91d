// Sequence: runs its children in order, one after another; fails as soon as
// one fails, succeeds when every child has succeeded. Children that answer at
// once are run within the same tick.
#pragma once

#include "engine/bt/OrderedComposite.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Sequence : public OrderedComposite {
 public:
  Sequence() : OrderedComposite(Status::Failure) {}
  static void Describe(TypeBuilder<Sequence>& t) {}
};

}  // namespace hf::bt
