// UISettings: the settings screens. So far only their events, which the sound
// players receive; the controllers come with the settings screens.
#pragma once

namespace hf {

class UISettings {
 public:
  struct Events {
    /// A new music volume was stored ("BGMVolume").
    struct UpdateBGM {};
    /// A new sound-effect volume was stored ("SFXVolume").
    struct UpdateSFX {};
    /// A new tilt-button opacity was stored ("Opacity").
    struct UpdateButtonOpacity {};
  };
};

}  // namespace hf
