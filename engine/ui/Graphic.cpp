/*
 * Registers the colour and raycastTarget shared by drawn elements and gives access to their
 * RectTransform; the tint is left unregistered.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::rectTransform() const {
  return RectTransform::Of(gameObject());
}

void Graphic::Awake() {
  RectTransform::Of(gameObject());
}

}  // namespace hf::ui
