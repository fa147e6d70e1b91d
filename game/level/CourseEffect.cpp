/*
 * Keeps handles to one waiting copy, its sound and its particle systems, so that playing only has
 * to move and start them. Adopt fills all the handles together, whether Prepare or Play made the
 * copy. Play gives the copy up once it has started.
 */
#include "game/level/CourseEffect.h"

#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/SettingsStore.h"

namespace hf {

void CourseEffect::Adopt(GameObject* copy) {
  copy_ = copy;
  sound_ = nullptr;
  particles_.clear();
  // A failed copy is remembered, so later calls to Play return at once instead of trying the
  // template again.
  missing_ = !copy;
  if (!copy) return;
  sound_ = copy->GetComponentInChildren<AudioSource>();
  for (ParticleSystem* p : copy->GetComponentsInChildren<ParticleSystem>()) particles_.push_back(p);
}

void CourseEffect::Prepare(const std::string& templateName, Scene& scene, Vec3 position) {
  if (templateName.empty()) return;
  Adopt(InstantiateTemplate(templateName, scene));
  if (GameObject* copy = copy_.Get()) copy->transform().SetPosition(position);
}

GameObject* CourseEffect::Play(const std::string& templateName, Vec3 position) {
  if (templateName.empty() || missing_) return nullptr;
  if (!copy_) Adopt(InstantiateTemplate(templateName));
  GameObject* effect = copy_.Get();
  if (!effect) return nullptr;
  effect->transform().SetPosition(position);
  if (AudioSource* s = sound_.Get()) {
    // Read at the moment of playing, so a volume changed after Prepare still counts.
    s->volume = SettingsStore::Get().GetFloat("SFXVolume", 0);
    s->Play();
  }
  for (const Handle<ParticleSystem>& h : particles_)
    if (ParticleSystem* p = h.Get()) p->Play();
  copy_ = nullptr;  // played: the next Play makes a copy of its own
  missing_ = false;
  return effect;
}

}  // namespace hf
