// UILevelHUDPowerup: the parts of one powerup button of the level HUD, on
// the button template the HUD copies once per powerup type: the presenter
// that shows the powerup's icon, name and owned count, the button, and the
// object that groups the count (hidden while the button cannot be used).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/level/PowerupPresenter.h"

namespace hf {

template <class T>
class TypeBuilder;

class UILevelHUDPowerup : public Component {
 public:
  Handle<PowerupPresenter> presenter;
  Handle<ui::Button> button;
  Handle<GameObject> countGroup;

  PowerupPresenter* Presenter() const { return presenter.Get(); }
  ui::Button* Button() const { return button.Get(); }
  GameObject* CountGroup() const { return countGroup.Get(); }

  static void Describe(TypeBuilder<UILevelHUDPowerup>& t);
};

}  // namespace hf
