/*
 * Loads a toggle from the settings store and writes its state back.
 */
#include "game/ui/SettingsBinding.h"

namespace hf {

void SettingsBinding::Zoom(Component& owner, ui::Toggle* toggle) {
  if (!toggle) return;
  toggle->SetIsOn(SettingsStore::Get().GetInt(kZoomKey, 1) != 0);
  // Captures nothing, so the subscription may keep it after this call returns.
  auto store = [](bool on) { SettingsStore::Get().SetInt(kZoomKey, on ? 1 : 0); };
  toggle->ObserveValue().Subscribe(store).AddTo(owner);
  store(toggle->isOn);
}

}  // namespace hf
