/*
 * Registers the mask component and makes sure its object has a RectTransform when it awakes.
 */
#include "engine/ui/RectMask.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

HF_COMPONENT(RectMask);

void RectMask::Awake() {
  RectTransform::Of(gameObject());
}

}  // namespace hf::ui
