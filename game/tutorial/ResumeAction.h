// ResumeAction: resumes the game through the pause count (PauseManager) and
// ends at once. Undo pauses again.
#pragma once

#include "engine/bt/ActionTask.h"
#include "game/tutorial/IUndoableAction.h"

namespace hf {

template <class T>
class TypeBuilder;

class ResumeAction : public bt::ActionTask, public IUndoableAction {
 public:
  std::string Caption() const override { return "Resume the game"; }
  void OnUndo() override;
  static void Describe(TypeBuilder<ResumeAction>& t) {}

 protected:
  void OnExecute() override;
};

}  // namespace hf
