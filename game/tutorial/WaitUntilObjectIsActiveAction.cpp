/*
 * Polls an object and ends with success once its activity in the scene matches the wanted value.
 */
#include "game/tutorial/WaitUntilObjectIsActiveAction.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE_OF(WaitUntilObjectIsActiveAction, bt::ActionTask);

void WaitUntilObjectIsActiveAction::Describe(TypeBuilder<WaitUntilObjectIsActiveAction>& t) {
  t.Field("targetObject", &WaitUntilObjectIsActiveAction::targetObject)
      .Field("isObjectActive", &WaitUntilObjectIsActiveAction::isObjectActive);
}

std::string WaitUntilObjectIsActiveAction::Caption() const {
  return "Wait until " + targetObject.Text() + " active " + isObjectActive.Text();
}

void WaitUntilObjectIsActiveAction::OnUpdate() {
  GameObject* target = targetObject.Get().Get();
  // With isObjectActive false, hiding a parent is enough to end the wait, but a null target is not
  // taken as inactive.
  if (target && target->activeInHierarchy() == isObjectActive.Get()) EndAction(true);
}

}  // namespace hf
