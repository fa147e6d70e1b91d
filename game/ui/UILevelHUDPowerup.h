// UILevelHUDPowerup: the parts of one powerup button of the level HUD, on
// the button template the HUD copies once per powerup type: the presenter
// that shows the powerup's icon, name and owned count, the button, and the
// object that groups the count (hidden while the button cannot be used).
// While the button cannot be used (none owned, or not the shot's phase) the
// whole button looks unavailable: a CanvasGroup on the same object (when
// there is one) takes unavailableAlpha, checked after every frame's updates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/PowerupPresenter.h"

namespace hf {

template <class T>
class TypeBuilder;

class UILevelHUDPowerup : public Component {
 public:
  Handle<PowerupPresenter> presenter;
  Handle<ui::Button> button;
  Handle<GameObject> countGroup;
  float unavailableAlpha = 0.4f;

  PowerupPresenter* Presenter() const { return presenter.Get(); }
  ui::Button* Button() const { return button.Get(); }
  GameObject* CountGroup() const { return countGroup.Get(); }

  void LateUpdate() override;
  static void Describe(TypeBuilder<UILevelHUDPowerup>& t);

 private:
  Handle<ui::CanvasGroup> group_;  ///< found once: every frame asks for it
};

}  // namespace hf
