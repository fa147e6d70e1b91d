/*
 * Pays the player and plays an effect on the first trigger contact; Start readies the effect
 * beforehand, and collected_ gates everything that follows.
 */
#include "game/core/ReplayState.h"
#include "game/gameplay/Coin.h"

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf {

HF_COMPONENT(Coin);

void Coin::Describe(TypeBuilder<Coin>& t) {
  t.Field("particle", &Coin::particle).Field("coinValue", &Coin::coinValue);
}

void Coin::Start() {
  if (Scene* scene = gameObject().scene())
    effect_.Prepare(particle, *scene, transform().position());
}

void Coin::OnTriggerEnter(Collider&) {
  if (collected_) return;
  // The flag is set first and Destroy comes last, so a further contact that still reaches this
  // object returns early: two contacts with coinValue 100 add 100, not 200.
  collected_ = true;
  if (!*ReplayState::playing) {  // a replay shows the pick-up but pays nothing
    auto& coins = ServiceLocator::Locate<Player>().Coins();
    coins.SetValue(coins.Value() + coinValue);
  }
  effect_.Play(particle, transform().position());
  Destroy(&gameObject());
}

}  // namespace hf
