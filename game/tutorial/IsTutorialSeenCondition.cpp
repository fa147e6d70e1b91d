/*
 * Answers from the player record whether one configured tutorial was seen, and names that tutorial
 * in its caption.
 */
#include "game/tutorial/IsTutorialSeenCondition.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/tutorial/TutorialConfig.h"

namespace hf {

HF_TYPE_OF(IsTutorialSeenCondition, bt::ConditionTask);

void IsTutorialSeenCondition::Describe(TypeBuilder<IsTutorialSeenCondition>& t) {
  t.Field("tutorialID", &IsTutorialSeenCondition::tutorialID);
}

std::string IsTutorialSeenCondition::Caption() const {
  return "Tutorial " + TutorialConfig::NameOf(tutorialID) + " seen";
}

bool IsTutorialSeenCondition::OnCheck() {
  // The player is located on each check and nothing is cached, so a tutorial marked seen later
  // changes the answer.
  return ServiceLocator::Locate<Player>().IsTutorialSeen(tutorialID);
}

}  // namespace hf
