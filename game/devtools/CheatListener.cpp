/*
 * Polls touch and keyboard each frame and asks UIManager to open one named screen, unless its
 * stack already holds it.
 */
#include "game/devtools/CheatListener.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

HF_COMPONENT(CheatListener);

void CheatListener::Describe(TypeBuilder<CheatListener>& t) {
  t.Field("uiCheatsScreenName", &CheatListener::uiCheatsScreenName);
}

void CheatListener::Update() {
  const bool fourFingers = Input::TouchSupported() && Input::TouchCount() == kFingers;
  const bool gesture = fourFingers && !fourFingersBefore_;
  // Stored before the early return, so changing the finger count rearms the gesture: counts 3, 4,
  // 4, 3, 4 trigger twice.
  fourFingersBefore_ = fourFingers;
  if (!gesture && !Input::GetKeyDown(Key::C)) return;
  UIManager& screens = ServiceLocator::Locate<UIManager>();
  for (const Handle<UIScreen>& s : screens.screens)
    if (s && s->gameObject().name() == uiCheatsScreenName) return;
  screens.Open(uiCheatsScreenName, true);
}

}  // namespace hf
