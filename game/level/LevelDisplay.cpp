/*
 * Serves animation events by name through the methods registered in Describe. Both sounds share
 * the one audio source found in Awake, so starting one replaces the other's clip. ReplayScene only
 * asks for the reload and then adjusts the current shot.
 */
#include "game/level/LevelDisplay.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ScreenRequests.h"
#include "game/core/Shot.h"

namespace hf {

HF_COMPONENT(LevelDisplay);

void LevelDisplay::Describe(TypeBuilder<LevelDisplay>& t) {
  t.Field("spawnLevel", &LevelDisplay::spawnLevel)
      .Field("despawnLevel", &LevelDisplay::despawnLevel)
      .Method("PlaySpawnSFX", &LevelDisplay::PlaySpawnSFX)
      .Method("PlayDespawnSFX", &LevelDisplay::PlayDespawnSFX)
      .Method("ReplayScene", &LevelDisplay::ReplayScene);
}

void LevelDisplay::Awake() {
  source_ = gameObject().GetComponent<AudioSource>();
}

void LevelDisplay::PlayClip(const std::shared_ptr<AudioClip>& clip) {
  if (!source_) return;
  source_->clip = clip;
  source_->Play();
}

void LevelDisplay::PlaySpawnSFX() {
  // Tested here as well as in PlayClip, because the volume is written first.
  if (!source_) return;
  // A never-stored volume reads as 100: the source takes it as full volume.
  source_->volume = std::clamp(SettingsStore::Get().GetFloat("SFXVolume", 100.0f), 0.0f, 1.0f);
  PlayClip(spawnLevel);
}

void LevelDisplay::PlayDespawnSFX() {
  PlayClip(despawnLevel);
}

void LevelDisplay::ReplayScene() {
  if (Scene* active = Engine::Get().scenes().GetActiveScene())
    ScreenRequests::Reload(active->name(), true);
  Shot& shot = Shot::Current();
  // The flag is left alone when no ball is in play.
  if (shot.ballInPlay) shot.pointResolved = false;
}

}  // namespace hf
