#include "game/ui/DisplaySettings.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/ui/UISettingsEvent.h"

namespace hf {

namespace {

bool IsTextSize(int percent) {
  return std::find(DisplaySettings::kTextSizes.begin(), DisplaySettings::kTextSizes.end(),
                   percent) != DisplaySettings::kTextSizes.end();
}

// The stored int under `key` when `valid` accepts it; otherwise (a value of
// another type, or one that is not offered) one warning, the fallback stored
// in its place, and the fallback. An absent key is no fault.
template <class Valid>
int ReadChecked(const char* key, int fallback, Valid valid) {
  SettingsStore& store = SettingsStore::Get();
  if (!store.HasKey(key)) return fallback;
  std::optional<int> value = store.FindInt(key);
  if (value && valid(*value)) return *value;
  std::string held = value ? std::to_string(*value) : "a value that is not a whole number";
  HF_LOG_WARNING("Stored setting \"{}\" holds {}; using {} instead", key, held, fallback);
  store.SetInt(key, fallback);
  return fallback;
}

}  // namespace

bool DisplaySettings::LeftHanded() {
  return ReadChecked(kLeftHandedKey, 0, [](int v) { return v == 0 || v == 1; }) == 1;
}

void DisplaySettings::SetLeftHanded(bool on) {
  SettingsStore::Get().SetInt(kLeftHandedKey, on ? 1 : 0);
  MessageBroker::Default().Publish(UISettingsEvent::UpdateLeftHanded{});
}

int DisplaySettings::TextSize() {
  return ReadChecked(kTextSizeKey, kDefaultTextSize, IsTextSize);
}

void DisplaySettings::SetTextSize(int percent) {
  if (!IsTextSize(percent)) {
    HF_LOG_WARNING("Text size {}% is not offered; the text size stays as it is", percent);
    return;
  }
  SettingsStore::Get().SetInt(kTextSizeKey, percent);
  ApplyTextSize();
  MessageBroker::Default().Publish(UISettingsEvent::UpdateTextSize{});
}

void DisplaySettings::ApplyTextSize() {
  ui::Text::SetSizeScale(static_cast<float>(TextSize()) / 100.0f);
}

}  // namespace hf
