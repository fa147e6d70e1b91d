// UISettingsEvent: the settings screen's events (a new volume, opacity,
// layout or text size was stored), apart from UISettings so that receivers
// need not include the owner's header. UISettings::Events names the same types.
#pragma once

namespace hf {

struct UISettingsEvent {
  /// A new music volume was stored ("BGMVolume").
  struct UpdateBGM {};
  /// A new sound-effect volume was stored ("SFXVolume").
  struct UpdateSFX {};
  /// A new tilt-button opacity was stored ("Opacity").
  struct UpdateButtonOpacity {};
  /// The left-handed layout was switched ("LeftHanded").
  struct UpdateLeftHanded {};
  /// A new text size was stored ("TextSize") and is in effect.
  struct UpdateTextSize {};
};

}  // namespace hf
