/*
 * Registers the overrides that LayoutRebuilder::PreferredSize and LayoutGroup::LayoutChildren
 * consult while the element is enabled.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::ui {

HF_COMPONENT(LayoutElement);

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
  t.Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

}  // namespace hf::ui
