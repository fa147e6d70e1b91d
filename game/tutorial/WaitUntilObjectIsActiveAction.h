// WaitUntilObjectIsActiveAction: waits until targetObject is set and whether
// it is active in the scene (itself and every parent active) equals
// isObjectActive (default true); tested at the start and on every tick. A
// null object waits for ever.
#pragma once

#include "engine/bt/ActionTask.h"
#include "engine/bt/Param.h"

namespace hf {

template <class T>
class TypeBuilder;

class WaitUntilObjectIsActiveAction : public bt::ActionTask {
 public:
  bt::Param<Handle<GameObject>> targetObject;
  bt::Param<bool> isObjectActive = true;

  std::string Caption() const override;
  static void Describe(TypeBuilder<WaitUntilObjectIsActiveAction>& t);

 protected:
  void OnUpdate() override;
};

}  // namespace hf
