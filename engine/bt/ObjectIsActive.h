// ObjectIsActive: a condition task, true while `target` is set and active in
// the scene (itself and every parent active). The waiting form is a game
// task; this one answers at once, for selectors that pick a branch.
#pragma once

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Param.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::bt {

class ObjectIsActive : public ConditionTask {
 public:
  Param<Handle<GameObject>> target;

  std::string Caption() const override { return target.Text() + " is active"; }
  static void Describe(TypeBuilder<ObjectIsActive>& t);

 protected:
  bool OnCheck() override;
};

}  // namespace hf::bt
