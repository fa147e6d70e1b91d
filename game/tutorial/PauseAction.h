// PauseAction: pauses the game through the pause count (PauseManager) and
// ends at once. Undo resumes.
#pragma once

#include "engine/bt/ActionTask.h"
#include "game/tutorial/IUndoableAction.h"

namespace hf {

template <class T>
class TypeBuilder;

class PauseAction : public bt::ActionTask, public IUndoableAction {
 public:
  std::string Caption() const override { return "Pause the game"; }
  void OnUndo() override;
  static void Describe(TypeBuilder<PauseAction>& t) {}

 protected:
  void OnExecute() override;
};

}  // namespace hf
