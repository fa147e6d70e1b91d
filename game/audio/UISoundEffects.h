// UISoundEffects: the score player of a successful shot, reached through
// Instance(): star and score sounds on the level source and voice-overs on
// the voice source, all at "SFXVolume" (0 when never stored). starSFX and
// scoreSFX are indexed by star number; an index without a clip, or an absent
// source, plays nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class TypeBuilder;

class UISoundEffects : public Component {
 public:
  Handle<AudioSource> _audioLevel;
  Handle<AudioSource> _audioVO;
  std::vector<std::shared_ptr<AudioClip>> starSFX;
  std::vector<std::shared_ptr<AudioClip>> scoreSFX;

  /// The registered instance, or null when there is none.

  static UISoundEffects* TryGet() { return instance_.Get(); }

  static UISoundEffects* Instance() { return TryGet(); }

  void PlayStar(int starCount);
  void PlayScore(int starCount);
  void PlayVO(std::shared_ptr<AudioClip> clip);

  void Awake() override { instance_ = this; }
  static void Describe(TypeBuilder<UISoundEffects>& t);

 private:
  static void PlayAtSfxVolume(AudioSource* source, std::shared_ptr<AudioClip> clip);
  static inline Handle<UISoundEffects> instance_;
};

}  // namespace hf
