/*
 * Turns the button's interactable flag into its opacity. The work is done in LateUpdate, so a
 * change the HUD makes during the frame's updates shows in that same frame.
 */
#include "game/ui/UILevelHUDPowerup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace hf {

HF_COMPONENT(UILevelHUDPowerup);

void UILevelHUDPowerup::Describe(TypeBuilder<UILevelHUDPowerup>& t) {
  t.Field("presenter", &UILevelHUDPowerup::presenter)
      .Field("button", &UILevelHUDPowerup::button)
      .Field("countGroup", &UILevelHUDPowerup::countGroup)
      .Field("unavailableAlpha", &UILevelHUDPowerup::unavailableAlpha);
}

void UILevelHUDPowerup::LateUpdate() {
  // The search repeats each frame until a group is found; without one, nothing is dimmed.
  if (!group_) group_ = gameObject().GetComponent<ui::CanvasGroup>();
  ui::CanvasGroup* group = group_.Get();
  ui::Button* b = button.Get();
  if (!group || !b) return;
  group->alpha = b->interactable ? 1.0f : unavailableAlpha;
}

}  // namespace hf
