/*
 * Polls a canvas and ends with success once its enabled flag matches the wanted value.
 */
#include "game/tutorial/WaitUntilCanvasIsEnabledAction.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE_OF(WaitUntilCanvasIsEnabledAction, bt::ActionTask);

void WaitUntilCanvasIsEnabledAction::Describe(TypeBuilder<WaitUntilCanvasIsEnabledAction>& t) {
  t.Field("targetCanvas", &WaitUntilCanvasIsEnabledAction::targetCanvas)
      .Field("isCanvasEnabled", &WaitUntilCanvasIsEnabledAction::isCanvasEnabled);
}

std::string WaitUntilCanvasIsEnabledAction::Caption() const {
  return "Wait until canvas " + targetCanvas.Text() + " enabled " + isCanvasEnabled.Text();
}

void WaitUntilCanvasIsEnabledAction::OnUpdate() {
  ui::Canvas* canvas = targetCanvas.Get().Get();
  // A null canvas does not count as disabled: with isCanvasEnabled false, the wait still needs a
  // real canvas whose flag is off.
  if (canvas && canvas->enabled() == isCanvasEnabled.Get()) EndAction(true);
}

}  // namespace hf
