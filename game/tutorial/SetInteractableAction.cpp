/*
 * Writes a flag straight to a UI control, and its negation on undo. No earlier state is stored:
 * both directions read the parameters afresh.
 */
#include "game/tutorial/SetInteractableAction.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE_OF(SetInteractableAction, bt::ActionTask);

void SetInteractableAction::Describe(TypeBuilder<SetInteractableAction>& t) {
  t.Field("interactableElement", &SetInteractableAction::interactableElement)
      .Field("isInteractable", &SetInteractableAction::isInteractable);
}

std::string SetInteractableAction::Caption() const {
  return "Set " + interactableElement.Text() + " interactable " + isInteractable.Text();
}

void SetInteractableAction::OnExecute() {
  if (ui::Selectable* control = interactableElement.Get().Get())
    control->interactable = isInteractable.Get();
  EndAction();
}

// If the control was already off and the task set it off again, undo still turns it on.
void SetInteractableAction::OnUndo() {
  if (ui::Selectable* control = interactableElement.Get().Get())
    control->interactable = !isInteractable.Get();
}

}  // namespace hf
