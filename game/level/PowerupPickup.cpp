/*
 * Turns a trigger entry into one powerup for the player. Awake may switch the object off, Start
 * prepares the effect ahead of the pick-up, and OnTriggerEnter gives, plays and destroys, with
 * `taken_` as the one-time latch that Awake and OnTriggerEnter share.
 */
#include "game/level/PowerupPickup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameRandom.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf {

void PowerupPickup::Awake() {
  // The draw happens only with `randomlyHidden` set: 0.5 hides the pick-up, 0.49 leaves it.
  if (randomlyHidden && GameRandom::Value() >= 0.5f) {
    taken_ = true;
    gameObject().SetActive(false);
  }
}

void PowerupPickup::Start() {
  if (Scene* scene = gameObject().scene())
    effect_.Prepare(particle, *scene, transform().position());
}

void PowerupPickup::OnTriggerEnter(Collider&) {
  // Several bodies of the ragdoll may pass through: only the first counts.
  if (taken_) return;
  taken_ = true;
  ServiceLocator::Locate<Player>().Give(powerupType);
  effect_.Play(particle, transform().position());
  Destroy(&gameObject());
}

void PowerupPickup::Describe(TypeBuilder<PowerupPickup>& t) {
  t.Field("particle", &PowerupPickup::particle)
      .Field("powerupType", &PowerupPickup::powerupType)
      .Field("randomlyHidden", &PowerupPickup::randomlyHidden);
}

HF_COMPONENT(PowerupPickup);

}  // namespace hf
