/*
 * Reads the equipped trail a single time in Awake and hands it to the attaching code shared with
 * TrailPresenter, so a trail equipped later does not show here.
 */
#include "game/player/PlayerTrails.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/player/TrailPresenter.h"

namespace hf {

HF_COMPONENT(PlayerTrails);

void PlayerTrails::Describe(TypeBuilder<PlayerTrails>& t) {
  t.Field("targets", &PlayerTrails::targets);
}

void PlayerTrails::Awake() {
  TrailPresenter::AttachEffects(ServiceLocator::Locate<Player>().EquippedTrail().Value(), targets,
                                nullptr);
}

}  // namespace hf
