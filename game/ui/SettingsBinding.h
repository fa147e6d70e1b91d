// SettingsBinding: ties a settings widget to its value in the settings store,
// shared by the main settings screen and the level settings screen.
//
// Slider(key, event, fallback): the slider starts at the stored float (or the
// fallback when the key is absent); every later `Event` sets it to the stored
// value again (0 when absent), so every open settings screen follows a change
// made in another; and the slider's value is stored and `Event` published at
// once and at every change. Because a slider set to the value it already holds
// reports nothing, the echo of its own publish ends there.
//
// Zoom: the toggle starts on unless "IsZoomedIn" holds 0, and its state is
// stored (1 on, 0 off) at once and at every change; nothing is published.
// Subscriptions end with `owner`. An absent widget binds nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace hf {

class SettingsBinding {
 public:
  static constexpr const char* kMusicKey = "BGMVolume";
  static constexpr const char* kEffectsKey = "SFXVolume";
  static constexpr const char* kOpacityKey = "Opacity";
  static constexpr const char* kZoomKey = "IsZoomedIn";

  template <class Event>
  static void Slider(Component& owner, ui::Slider* slider, const std::string& key,
                     float fallback) {
    if (!slider) return;
    SettingsStore& store = SettingsStore::Get();
    slider->SetValue(store.HasKey(key) ? store.GetFloat(key, fallback) : fallback);
    Handle<ui::Slider> handle(slider);
    MessageBroker::Default()
        .Receive<Event>()
        .Subscribe([handle, key](const Event&) {
          if (ui::Slider* s = handle.Get()) s->SetValue(SettingsStore::Get().GetFloat(key, 0.0f));
        })
        .AddTo(owner);
    auto store_and_publish = [key](float v) {
      SettingsStore::Get().SetFloat(key, v);
      MessageBroker::Default().Publish(Event{});
    };
    slider->ObserveValue().Subscribe(store_and_publish).AddTo(owner);
    store_and_publish(slider->value);
  }

  static void Zoom(Component& owner, ui::Toggle* toggle);
};

}  // namespace hf
