/*
 * Polls the replay services each frame to set the button's interactable flag, and hands the last
 * shot to the director when Play is called.
 */
#include "game/replay/ReplayButton.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/ServiceLocator.h"
#include "game/replay/ShotReplayDirector.h"
#include "game/replay/ShotReplays.h"

namespace hf {

HF_COMPONENT(ReplayButton);

void ReplayButton::Describe(TypeBuilder<ReplayButton>& t) {
  t.Method("Play", &ReplayButton::Play);
}

void ReplayButton::Update() {
  if (!button_) button_ = gameObject().GetComponent<ui::Button>();
  if (ui::Button* b = button_.Get())
    b->interactable = ServiceLocator::Locate<ShotReplays>().last().has_value() &&
                      !ServiceLocator::Locate<ShotReplayDirector>().active();
}

void ReplayButton::Play() {
  const auto& shot = ServiceLocator::Locate<ShotReplays>().last();
  // Checked again here because Play is public and can be called whatever the button's flag says;
  // with no shot kept, it does nothing.
  if (shot) ServiceLocator::Locate<ShotReplayDirector>().Start(*shot);
}

}  // namespace hf
