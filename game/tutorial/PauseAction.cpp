/*
 * Execute adds a pause and undo takes one back, so each undo must match one earlier execute.
 */
#include "game/tutorial/PauseAction.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/level/PauseManager.h"

namespace hf {

HF_TYPE_OF(PauseAction, bt::ActionTask);

void PauseAction::OnExecute() {
  ServiceLocator::Locate<PauseManager>().Pause();
  EndAction();
}

void PauseAction::OnUndo() {
  ServiceLocator::Locate<PauseManager>().Resume();
}

}  // namespace hf
