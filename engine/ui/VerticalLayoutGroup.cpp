/*
 * Registers the column layout for scene data, adding no fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::ui {

HF_COMPONENT(VerticalLayoutGroup);

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
  t.Base<LayoutGroup>();
}

}  // namespace hf::ui
