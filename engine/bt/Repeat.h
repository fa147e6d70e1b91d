// Repeat: runs its child again each time it finishes, starting it anew on
// the next tick (never twice in one tick, so a child that ends at once
// cannot spin a frame).
//   times  > 0: ends after that many runs, with the last run's answer
//   until  "success" / "failure": ends with that answer the first time the
//          child gives it
// With neither it repeats for as long as its parent lets it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/bt/Decorator.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class Repeat : public Decorator {
 public:
  int32_t times = 0;
  std::string until;

  std::string Caption() const override;
  static void Describe(TypeBuilder<Repeat>& t);

 protected:
  Status OnExecute() override;

 private:
  int32_t runs_ = 0;
};

}  // namespace hf::bt
