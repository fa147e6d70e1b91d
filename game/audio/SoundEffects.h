// SoundEffects: the level's sound effect player (one per level scene, reached
// through Instance()). Two channels: the level channel (course and pop-up
// sounds) and the character channel (hits and the launch). playSFX(status)
// applies the rules that stop sounds from piling up:
//   hit       a random hitSFX on the character channel; skipped while that
//             channel plays, during the 0.5 s hit cooldown (scaled time), and
//             while a failed challenge shot meets a live endless shot
//   bounce    always, interrupting the level channel
//   launch    character channel, skipped while it plays
//   balloon, saw, wind, punch, ring, ringless  level channel, skipped while it plays
//   portal    portalInSFX at once, then portalOutSFX after that clip's length
// A status outside 0..9 plays nothing. Volumes follow "SFXVolume" (0 when never
// stored); once the success screen opens both channels are muted for good (the
// next level brings a fresh player). Focus loss pauses every source (the
// window loop's audio pause).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/Sequence.h"

namespace hf {

template <class T>
class TypeBuilder;

class SoundEffects : public Component {
 public:
  enum class Status : int32_t {
    hit = 0,
    bounce = 1,
    launch = 2,
    balloon = 3,
    saw = 4,
    wind = 5,
    portal = 6,
    punch = 7,
    ring = 8,
    ringless = 9,
  };

  static constexpr double kHitCooldown = 0.5;

  Handle<AudioSource> _audioLevel;
  Handle<AudioSource> _audioCharacter;
  std::shared_ptr<AudioClip> launchSFX, bounceSFX, balloonSFX, gloveSFX, ringSFX, ringlessSFX,
      sawSFX, windSFX, portalInSFX, portalOutSFX, popupSFX;
  std::vector<std::shared_ptr<AudioClip>> hitSFX;
  bool canHit = true;

  /// The registered instance, or null when there is none.

  static SoundEffects* TryGet() { return instance_.Get(); }

  static SoundEffects* Instance() { return TryGet(); }

  void playSFX(Status status);
  /// The integer form, for animation events and scene bindings.
  void playSFXCode(int32_t status);
  void PlayPopup();

  void Awake() override;
  static void Describe(TypeBuilder<SoundEffects>& t);

 private:
  void ApplyVolume();
  static void PlayOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip);
  static void PlayUnlessBusy(AudioSource* source, const std::shared_ptr<AudioClip>& clip);
  void PlayHit();
  static inline Handle<SoundEffects> instance_;
  SequenceRef portal_;
};

}  // namespace hf
