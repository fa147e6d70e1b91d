// Selector: runs its children in order until one succeeds (then it
// succeeds); fails when every child has failed.
#pragma once

#include <cstddef>

#include "engine/bt/Composite.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Selector : public Composite {
 public:
  static void Describe(TypeBuilder<Selector>& t) {}

 protected:
  Status OnExecute() override;
  void OnReset() override { current_ = 0; }

 private:
  size_t current_ = 0;
};

}  // namespace hf::bt
