/*
 * Switches an object's activity by a parameter and reverses it on undo, reading both parameters
 * again each time.
 */
#include "game/tutorial/SetObjectActiveAction.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE_OF(SetObjectActiveAction, bt::ActionTask);

void SetObjectActiveAction::Describe(TypeBuilder<SetObjectActiveAction>& t) {
  t.Field("targetObject", &SetObjectActiveAction::targetObject)
      .Field("isObjectActive", &SetObjectActiveAction::isObjectActive);
}

std::string SetObjectActiveAction::Caption() const {
  return "Set " + targetObject.Text() + " active " + isObjectActive.Text();
}

void SetObjectActiveAction::OnExecute() {
  if (GameObject* target = targetObject.Get().Get()) target->SetActive(isObjectActive.Get());
  // Reached with or without an object, so an unset target does not hold up the tree.
  EndAction();
}

// Acts on whatever object the parameter yields at undo time.
void SetObjectActiveAction::OnUndo() {
  if (GameObject* target = targetObject.Get().Get()) target->SetActive(!isObjectActive.Get());
}

}  // namespace hf
