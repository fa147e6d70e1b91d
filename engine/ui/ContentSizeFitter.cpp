/*
 * Measures the element's preferred size through LayoutRebuilder and applies it to each axis set to
 * PreferredSize, leaving an unconstrained axis as it was.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

HF_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Awake() {
  RectTransform::Of(gameObject());
}

void ContentSizeFitter::Fit() {
  auto& rt = RectTransform::Of(gameObject());
  // Measured once, before either axis changes: the height applied below is not measured again
  // after the width is set.
  Vec2 preferred = LayoutRebuilder::PreferredSize(rt);
  if (horizontalFit == FitMode::PreferredSize) rt.SetSizeWithCurrentAnchors(0, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rt.SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace hf::ui
