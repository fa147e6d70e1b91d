/*
 * Runs its actions in order within one task, with current_ remembering the place between ticks.
 * OnUpdate goes on until an action is still running, one fails or the list is done.
 */
#include "engine/bt/ActionList.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(ActionList, ActionTask);

void ActionList::Describe(TypeBuilder<ActionList>& t) {
  t.Field("actions", &ActionList::actions);
}

std::string ActionList::Caption() const {
  std::string out;
  for (const auto& a : actions) {
    if (!a) continue;
    if (!out.empty()) out += "; ";
    out += a->Caption();
  }
  return out.empty() ? "Empty action list" : out;
}

void ActionList::OnUpdate() {
  while (current_ < actions.size()) {
    ActionTask* action = actions[current_].get();
    // An empty slot counts as success, and so does an empty list.
    Status s = action ? action->Execute() : Status::Success;
    if (s == Status::Running) return;
    if (s == Status::Failure) {
      EndAction(false);
      return;
    }
    ++current_;
  }
  EndAction(true);
}

void ActionList::OnStop() {
  if (current_ < actions.size() && actions[current_]) actions[current_]->Stop();
}

}  // namespace hf::bt
