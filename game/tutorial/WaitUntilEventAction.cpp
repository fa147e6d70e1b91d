/*
 * Turns an event name into a subscription whose callback ends the task, so nothing is polled.
 */
#include "game/tutorial/WaitUntilEventAction.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/tutorial/TutorialEvents.h"

namespace hf {

HF_TYPE_OF(WaitUntilEventAction, bt::ActionTask);

void WaitUntilEventAction::Describe(TypeBuilder<WaitUntilEventAction>& t) {
  t.Field("eventName", &WaitUntilEventAction::eventName);
}

std::string WaitUntilEventAction::Caption() const {
  std::string shown = eventName;
  std::replace(shown.begin(), shown.end(), '+', ' ');
  return "Wait until " + shown;
}

void WaitUntilEventAction::OnExecute() {
  TutorialEvents::Subscriber subscribe = TutorialEvents::Find(eventName);
  if (!subscribe) {
    // The flag keeps restarts from logging again; returning without EndAction is what leaves the
    // task waiting.
    if (!reported_)
      HF_LOG_ERROR("WaitUntilEventAction: no tutorial event named \"{}\"; the step waits for ever",
                   eventName);
    reported_ = true;
    return;
  }
  // The handle is stored in the task because the callback captures this.
  subscriptions_.push_back(subscribe([this] { EndAction(true); }));
}

}  // namespace hf
