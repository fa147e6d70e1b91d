/*
 * Answers whether the canvas its parameter names is enabled, with an unset target counting as
 * false.
 */
#include "engine/bt/CanvasIsEnabled.h"

#include "engine/assets/TypeRegistry.h"

namespace hf::bt {

HF_TYPE_OF(CanvasIsEnabled, ConditionTask);

void CanvasIsEnabled::Describe(TypeBuilder<CanvasIsEnabled>& t) {
  t.Field("target", &CanvasIsEnabled::target);
}

bool CanvasIsEnabled::OnCheck() {
  ui::Canvas* canvas = target.Get().Get();
  return canvas && canvas->enabled();
}

}  // namespace hf::bt
