/*
 * Hands a flag to the located Player and ends in the same call.
 */
#include "game/tutorial/SetAutoSaveEnabledAction.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf {

HF_TYPE_OF(SetAutoSaveEnabledAction, bt::ActionTask);

void SetAutoSaveEnabledAction::Describe(TypeBuilder<SetAutoSaveEnabledAction>& t) {
  t.Field("isEnabled", &SetAutoSaveEnabledAction::isEnabled);
}

void SetAutoSaveEnabledAction::OnExecute() {
  // The parameter is read when the task runs, not when the tree is loaded.
  ServiceLocator::Locate<Player>().SetAutoSaveEnabled(isEnabled.Get());
  EndAction();
}

}  // namespace hf
