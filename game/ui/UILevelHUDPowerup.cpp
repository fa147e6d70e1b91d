#include "game/ui/UILevelHUDPowerup.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_COMPONENT(UILevelHUDPowerup);

void UILevelHUDPowerup::Describe(TypeBuilder<UILevelHUDPowerup>& t) {
  t.Field("presenter", &UILevelHUDPowerup::presenter)
      .Field("button", &UILevelHUDPowerup::button)
      .Field("countGroup", &UILevelHUDPowerup::countGroup);
}

}  // namespace hf
