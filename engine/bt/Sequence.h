// Sequence: runs its children in order, one after another; fails as soon as
// one fails, succeeds when every child has succeeded. Children that answer at
// once are run within the same tick.
#pragma once

#include <cstddef>

#include "engine/bt/Composite.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Sequence : public Composite {
 public:
  static void Describe(TypeBuilder<Sequence>& t) {}

 protected:
  Status OnExecute() override;
  void OnReset() override { current_ = 0; }

 private:
  size_t current_ = 0;
};

}  // namespace hf::bt
