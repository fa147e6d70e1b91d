/*
 * Receives registrations from the message broker and copies the sender's variables in under
 * prefixed names, which keeps equal names from different boards apart.
 */
#include "game/tutorial/TutorialBlackboard.h"

#include <spdlog/fmt/fmt.h>

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/tutorial/TutorialSubBlackboard.h"

namespace hf {

HF_COMPONENT(TutorialBlackboard);

void TutorialBlackboard::Describe(TypeBuilder<TutorialBlackboard>& t) {
  t.Base<bt::Blackboard>();
}

void TutorialBlackboard::Awake() {
  MessageBroker::Default()
      .Receive<Event::Register>()
      .Subscribe([this](const Event::Register& e) { Merge(e.blackboard); })
      .AddTo(*this);
}

void TutorialBlackboard::Merge(TutorialSubBlackboard* sub) {
  if (!sub) return;
  // Copied before the rename below: a board "Shop" holding "button" adds "Shop/button" here and is
  // then called "Shop_".
  const std::string board = sub->Name();
  for (const bt::Variable& v : sub->variables) {
    bt::Variable copy = v;
    copy.name = fmt::format("{0}/{1}", board, v.name);
    Add(std::move(copy));
  }
  sub->SetName(fmt::format("{0}_", board));
}

}  // namespace hf
