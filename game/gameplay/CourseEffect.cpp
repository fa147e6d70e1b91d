/*
 * Makes a copy of a named template, places it, starts its sound and particles and hands the copy
 * to the caller, or null when there is none.
 */
#include "game/gameplay/CourseEffect.h"

#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"

namespace hf {

GameObject* CourseEffect::Play(const std::string& templateName, Vec3 position) {
  if (templateName.empty()) return nullptr;
  GameObject* effect = InstantiateTemplate(templateName);
  if (!effect) return nullptr;
  // Placed before anything starts, so sound and particles begin at the given position.
  effect->transform().SetPosition(position);
  if (AudioSource* s = effect->GetComponentInChildren<AudioSource>()) {
    s->volume = SettingsStore::Get().GetFloat("SFXVolume", 0);
    s->Play();
  }
  for (ParticleSystem* p : effect->GetComponentsInChildren<ParticleSystem>()) p->Play();
  return effect;
}

}  // namespace hf
