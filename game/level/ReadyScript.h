// ReadyScript: the ready button. A click of the button on its own object sets
// the trigger "triggerTransition" on `transition` and plays the menu sound of
// `uiAudio`; either may be absent.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;
class UIAudioManager;

class ReadyScript : public Component {
 public:
  Handle<Animator> transition;
  Handle<UIAudioManager> uiAudio;

  void Start() override;
  static void Describe(TypeBuilder<ReadyScript>& t);
};

}  // namespace hf
