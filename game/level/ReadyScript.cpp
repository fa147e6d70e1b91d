/*
 * Makes a click on the object's button start a transition and a menu sound, wired up once in
 * Start; without a button it does nothing.
 */
#include "game/level/ReadyScript.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/UIAudioManager.h"

namespace hf {

HF_COMPONENT(ReadyScript);

void ReadyScript::Describe(TypeBuilder<ReadyScript>& t) {
  t.Field("transition", &ReadyScript::transition).Field("uiAudio", &ReadyScript::uiAudio);
}

void ReadyScript::Start() {
  ui::Button* button = gameObject().GetComponent<ui::Button>();
  if (!button) return;
  // The button's listeners end with the button, which shares this object.
  button->AddClickListener([self = Handle<ReadyScript>(this)] {
    // The handle tests false once this component is gone, so a click on a button that remains does
    // nothing.
    if (!self) return;
    if (self->transition) self->transition->SetTrigger("triggerTransition");
    if (self->uiAudio) self->uiAudio->playMenuSFX();
  });
}

}  // namespace hf
