// Parallel: ticks every unfinished child each tick.
//   policy "all" (the default): fails as soon as a child fails, succeeds when
//                               every child has succeeded
//   policy "any":               succeeds as soon as a child succeeds, fails
//                               when every child has failed
// Children still running when it ends are stopped.
#pragma once

#include <string>

#include "engine/bt/Composite.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Parallel : public Composite {
 public:
  std::string policy = "all";

  std::string Caption() const override { return "Parallel (" + policy + ")"; }
  static void Describe(TypeBuilder<Parallel>& t);

 protected:
  Status OnExecute() override;
};

}  // namespace hf::bt
