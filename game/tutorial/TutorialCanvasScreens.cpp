/*
 * Compares the top screen's object name with a list on every late update and switches the canvas
 * on its own object to match.
 */
#include "game/tutorial/TutorialCanvasScreens.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_COMPONENT(TutorialCanvasScreens);

void TutorialCanvasScreens::Describe(TypeBuilder<TutorialCanvasScreens>& t) {
  t.Field("screens", &TutorialCanvasScreens::screens);
}

void TutorialCanvasScreens::LateUpdate() {
  if (screens.empty()) return;
  auto* canvas = gameObject().GetComponent<ui::Canvas>();
  auto* manager = ServiceLocator::Find<UIManager>();
  // Without a canvas or a manager nothing changes, whereas a manager with no top screen hides the
  // canvas.
  if (!canvas || !manager) return;
  UIScreen* top = manager->TopScreen();
  bool show =
      top && std::find(screens.begin(), screens.end(), top->gameObject().name()) != screens.end();
  // Written just on a change, not every frame.
  if (canvas->enabled() != show) canvas->SetEnabled(show);
}

}  // namespace hf
