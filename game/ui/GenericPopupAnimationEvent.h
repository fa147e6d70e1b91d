// GenericPopupAnimationEvent: called by a pop-up's closing animation at its
// end; FinishOut runs the calls the scene data binds to `finishOut` (none when
// it is empty).
#pragma once

#include "engine/assets/EventBinding.h"
#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class GenericPopupAnimationEvent : public Component {
 public:
  EventBinding finishOut;

  void FinishOut();
  static void Describe(TypeBuilder<GenericPopupAnimationEvent>& t);
};

}  // namespace hf
