/*
 * Registers the condition as a ConditionTask and describes its target under the field name
 * "targetObject".
 */
#include "game/tutorial/DoesObjectExistCondition.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE_OF(DoesObjectExistCondition, bt::ConditionTask);

void DoesObjectExistCondition::Describe(TypeBuilder<DoesObjectExistCondition>& t) {
  t.Field("targetObject", &DoesObjectExistCondition::targetObject);
}

}  // namespace hf
