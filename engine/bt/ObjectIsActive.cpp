/*
 * Answers whether the object its parameter names is active in the scene, with an unset target
 * counting as false.
 */
#include "engine/bt/ObjectIsActive.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(ObjectIsActive, ConditionTask);

void ObjectIsActive::Describe(TypeBuilder<ObjectIsActive>& t) {
  t.Field("target", &ObjectIsActive::target);
}

bool ObjectIsActive::OnCheck() {
  GameObject* object = target.Get().Get();
  return object && object->activeInHierarchy();
}

}  // namespace hf::bt
