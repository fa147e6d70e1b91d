// UIMainMenu: the main menu's shared state that other parts already use. The
// menu's controller itself (its buttons, preview and offers) is still to come;
// until then the main menu screen opens without one.
#pragma once

#include "engine/rx/ReactiveProperty.h"

namespace hf {

class UIMainMenu {
 public:
  /// Set when the menu's opening move of the character has ended.
  static inline ReactiveProperty<bool> isMenuDoneTransition{false};
};

}  // namespace hf
