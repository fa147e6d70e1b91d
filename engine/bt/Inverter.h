// Inverter: answers Success where its child fails and Failure where it
// succeeds; a running child keeps it running.
#pragma once

#include "engine/bt/Decorator.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Inverter : public Decorator {
 public:
  static void Describe(TypeBuilder<Inverter>& t) {}

 protected:
  Status OnExecute() override;
};

}  // namespace hf::bt
