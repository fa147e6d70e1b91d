/*
 * Registers the row layout with the type system, adding no fields beyond LayoutGroup's.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::ui {

HF_COMPONENT(HorizontalLayoutGroup);

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
  t.Base<LayoutGroup>();
}

}  // namespace hf::ui
