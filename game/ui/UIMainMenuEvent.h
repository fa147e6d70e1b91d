// UIMainMenuEvent: the main menu's events, apart from UIMainMenu so that receivers need not
// include the owner's header. UIMainMenu::Event names the same types.
#pragma once

namespace hf {

struct UIMainMenuEvent {
  /// The menu's character preview should hide (a level is starting).
  struct RequestHidePreview {};
};

}  // namespace hf
