/*
 * Marks a tutorial by number on the located Player; the catalogue is consulted just for the
 * caption.
 */
#include "game/tutorial/SetTutorialSeenAction.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/tutorial/TutorialConfig.h"

namespace hf {

HF_TYPE_OF(SetTutorialSeenAction, bt::ActionTask);

void SetTutorialSeenAction::Describe(TypeBuilder<SetTutorialSeenAction>& t) {
  t.Field("tutorialID", &SetTutorialSeenAction::tutorialID);
}

// A number the catalogue lacks reads "Set tutorial NULL seen", but OnExecute still passes it to
// the player unchecked.
std::string SetTutorialSeenAction::Caption() const {
  return "Set tutorial " + TutorialConfig::NameOf(tutorialID) + " seen";
}

void SetTutorialSeenAction::OnExecute() {
  ServiceLocator::Locate<Player>().SetTutorialSeen(tutorialID);
  EndAction();
}

}  // namespace hf
