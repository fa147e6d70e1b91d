// MenuAnimationEvent: the main menu's opening move. When it first runs it puts
// `character` at local (-6, 0, 0); TriggerTransition (called by the menu's
// animation) fires "triggerRun" on the character's animator and moves it to
// local (0, 0, 0) over 1 s of scaled time, one step per frame, then sets
// UIMainMenu::isMenuDoneTransition. An absent character skips the move but
// still ends the transition.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Sequence.h"

namespace hf {

template <class T>
class TypeBuilder;

class MenuAnimationEvent : public Component {
 public:
  Handle<GameObject> character;

  void Start() override;
  void TriggerTransition();
  static void Describe(TypeBuilder<MenuAnimationEvent>& t);

 private:
  SequenceRef move_;
};

}  // namespace hf
