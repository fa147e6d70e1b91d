// UILevelSettings: the in-level settings screen. So far only its events, which
// the endless rules and level play already receive; the controller comes with
// the settings screens.
#pragma once

namespace hf {

class UILevelSettings {
 public:
  struct Event {
    /// A retry of the level was started (HUD or settings screen).
    struct Retry {};
    /// The player left the level for the menus.
    struct Exit {};
  };
};

}  // namespace hf
