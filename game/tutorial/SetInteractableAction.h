// SetInteractableAction: sets whether a UI control (interactableElement)
// accepts input (isInteractable) and ends at once; a null control is left
// alone. Undo sets the opposite.
#pragma once

#include "engine/bt/ActionTask.h"
#include "engine/bt/Param.h"
#include "engine/ui/Selectable.h"
#include "game/tutorial/IUndoableAction.h"

namespace hf {

template <class T>
class TypeBuilder;

class SetInteractableAction : public bt::ActionTask, public IUndoableAction {
 public:
  bt::Param<Handle<ui::Selectable>> interactableElement;
  bt::Param<bool> isInteractable;

  std::string Caption() const override;
  void OnUndo() override;
  static void Describe(TypeBuilder<SetInteractableAction>& t);

 protected:
  void OnExecute() override;
};

}  // namespace hf
