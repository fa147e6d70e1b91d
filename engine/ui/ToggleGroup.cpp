/*
 * Holds the enabled toggles in registration order and, when one reports itself on, switches the
 * others off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace hf::ui {

HF_COMPONENT(ToggleGroup);

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
  t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn) return t;
  return nullptr;
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase(toggles_, t);
}

void ToggleGroup::NotifyOn(Toggle* on) {
  std::vector<Toggle*> others = toggles_;  // SetIsOn callbacks may change the list
  // SetIsOn(false) does not call NotifyOn again, so this cannot recurse; the caller has already
  // set its own isOn.
  for (Toggle* t : others)
    if (t != on && t->isOn) t->SetIsOn(false);
}

}  // namespace hf::ui
