// IUndoableAction: a tutorial action that can reverse what it did. An
// UndoableDecorator calls OnUndo on the undoable actions of its child when an
// UndoAction with its key runs. Four tasks are undoable: PauseAction,
// ResumeAction, SetObjectActiveAction and SetInteractableAction.
#pragma once

namespace hf {

class IUndoableAction {
 public:
  virtual ~IUndoableAction() = default;
  virtual void OnUndo() = 0;
};

}  // namespace hf
