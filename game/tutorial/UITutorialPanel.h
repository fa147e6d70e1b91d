// UITutorialPanel: a tutorial's card on screen. Its button calls Close,
// which hides the card; the tree waits for the card to go inactive, so every
// step that holds the player (a pause, a locked shop) has its own way out.
#pragma once

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class UITutorialPanel : public Component {
 public:
  void Close();
  static void Describe(TypeBuilder<UITutorialPanel>& t);
};

}  // namespace hf
