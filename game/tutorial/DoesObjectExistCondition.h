// DoesObjectExistCondition: whether targetObject refers to a live object.
#pragma once

#include "engine/bt/ConditionTask.h"
#include "engine/bt/Param.h"

namespace hf {

// Declares a condition that answers from the state of one object handle and builds its caption
// from the same parameter.
template <class T>
class TypeBuilder;

class DoesObjectExistCondition : public bt::ConditionTask {
 public:
  bt::Param<Handle<GameObject>> targetObject;

  std::string Caption() const override { return targetObject.Text() + " exists"; }
  static void Describe(TypeBuilder<DoesObjectExistCondition>& t);

 protected:
  // The handle is tested afresh on each check, so the answer follows the object's destruction.
  bool OnCheck() override { return static_cast<bool>(targetObject.Get()); }
};

}  // namespace hf
