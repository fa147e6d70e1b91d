// UILevelSettingsEvent: the level settings screen's events (retry, exit), apart from
// UILevelSettings so that receivers need not include the owner's header. UILevelSettings::Event
// names the same types.
#pragma once

namespace hf {

struct UILevelSettingsEvent {
  /// A retry of the level was started (HUD or settings screen).
  struct Retry {};
  /// The player left the level for the menus.
  struct Exit {};
};

}  // namespace hf
