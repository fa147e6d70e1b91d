#include "game/tutorial/SaveAction.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf {

HF_TYPE_OF(SaveAction, bt::ActionTask);

// ForceSave is called before EndAction, so the save has been asked for when the task ends.
void SaveAction::OnExecute() {
  ServiceLocator::Locate<Player>().ForceSave();
  EndAction();
}

}  // namespace hf
