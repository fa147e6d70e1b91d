/*
 * Registers the component so that scene data can fill finishOut and reach FinishOut by name, which
 * passes the call on to that binding.
 */
#include "game/ui/GenericPopupAnimationEvent.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_COMPONENT(GenericPopupAnimationEvent);

void GenericPopupAnimationEvent::Describe(TypeBuilder<GenericPopupAnimationEvent>& t) {
  t.Field("finishOut", &GenericPopupAnimationEvent::finishOut)
      .Method("FinishOut", &GenericPopupAnimationEvent::FinishOut);
}

void GenericPopupAnimationEvent::FinishOut() {
  finishOut.Invoke();
}

}  // namespace hf
