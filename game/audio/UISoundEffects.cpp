/*
 * Plays star, score and voice clips for the result of a shot. Each play reads the stored volume
 * afresh, so no settings message is needed to keep it current. Stars and scores share one source
 * and interrupt each other, while voices have their own.
 */
#include "game/audio/UISoundEffects.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/storage/SettingsStore.h"

namespace hf {

HF_COMPONENT(UISoundEffects);

void UISoundEffects::Describe(TypeBuilder<UISoundEffects>& t) {
  t.Field("_audioLevel", &UISoundEffects::_audioLevel)
      .Field("_audioVO", &UISoundEffects::_audioVO)
      .Field("starSFX", &UISoundEffects::starSFX)
      .Field("scoreSFX", &UISoundEffects::scoreSFX)
      .Method("PlayStar", &UISoundEffects::PlayStar)
      .Method("PlayScore", &UISoundEffects::PlayScore);
}

void UISoundEffects::PlayAtSfxVolume(AudioSource* source, std::shared_ptr<AudioClip> clip) {
  if (!source) return;
  source->volume = SettingsStore::Get().GetFloat("SFXVolume", 0.0f);
  source->clip = std::move(clip);
  source->Play();
}

namespace {
// The number is used directly as a zero-based index: with four clips, 0 to 3 select one and 4
// gives null, on which the callers leave the source untouched.
std::shared_ptr<AudioClip> At(const std::vector<std::shared_ptr<AudioClip>>& clips, int index) {
  if (index < 0 || index >= static_cast<int>(clips.size())) return nullptr;
  return clips[index];
}
}  // namespace

void UISoundEffects::PlayStar(int starCount) {
  if (auto clip = At(starSFX, starCount)) PlayAtSfxVolume(_audioLevel.Get(), clip);
}

void UISoundEffects::PlayScore(int starCount) {
  if (auto clip = At(scoreSFX, starCount)) PlayAtSfxVolume(_audioLevel.Get(), clip);
}

void UISoundEffects::PlayVO(std::shared_ptr<AudioClip> clip) {
  PlayAtSfxVolume(_audioVO.Get(), std::move(clip));
}

}  // namespace hf
