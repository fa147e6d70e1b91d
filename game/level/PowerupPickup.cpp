#include "game/level/PowerupPickup.h"

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameRandom.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf {

void PowerupPickup::Awake() {
  if (randomlyHidden && GameRandom::Value() >= 0.5f) {
    taken_ = true;
    gameObject().SetActive(false);
  }
}

void PowerupPickup::OnTriggerEnter(Collider&) {
  // Several bodies of the ragdoll may pass through: only the first counts.
  if (taken_) return;
  taken_ = true;
  ServiceLocator::Locate<Player>().Give(powerupType);
  if (!particle.empty())
    if (GameObject* effect = InstantiateTemplate(particle)) {
      effect->transform().SetPosition(transform().position());
      if (AudioSource* s = effect->GetComponentInChildren<AudioSource>()) {
        s->volume = SettingsStore::Get().GetFloat("SFXVolume", 0);
        s->Play();
      }
      for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>()) p->Play();
    }
  Destroy(&gameObject());
}

void PowerupPickup::Describe(TypeBuilder<PowerupPickup>& t) {
  t.Field("particle", &PowerupPickup::particle)
      .Field("powerupType", &PowerupPickup::powerupType)
      .Field("randomlyHidden", &PowerupPickup::randomlyHidden);
}

HF_COMPONENT(PowerupPickup);

}  // namespace hf
