/*
 * Forwards to the located PauseManager in both directions: running the task resumes, undoing it
 * pauses.
 */
#include "game/tutorial/ResumeAction.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/level/PauseManager.h"

namespace hf {

HF_TYPE_OF(ResumeAction, bt::ActionTask);

void ResumeAction::OnExecute() {
  ServiceLocator::Locate<PauseManager>().Resume();
  EndAction();
}

// Called from outside the task's own run, so it does not call EndAction.
void ResumeAction::OnUndo() {
  ServiceLocator::Locate<PauseManager>().Pause();
}

}  // namespace hf
