#include "game/tutorial/TutorialSubBlackboard.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/tutorial/TutorialBlackboard.h"

namespace hf {

HF_COMPONENT(TutorialSubBlackboard);

void TutorialSubBlackboard::Describe(TypeBuilder<TutorialSubBlackboard>& t) {
  t.Base<bt::GlobalBlackboard>();
}

// Published from Start because the tutorial blackboard subscribes in its Awake, and a message sent
// before that subscription would not reach it.
void TutorialSubBlackboard::Start() {
  MessageBroker::Default().Publish(TutorialBlackboard::Event::Register{this});
}

}  // namespace hf
