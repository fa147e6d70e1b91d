/*
 * Plays a level's sounds on two sources by putting a clip on a source and starting it, so a new
 * sound replaces the one before. playSFXCode checks an integer and hands it to playSFX, which
 * picks the source and the rule: interrupt, skip while busy, hit or portal. Hits and portals also
 * start a sequence that goes on after the call and reaches the player through a Handle. Awake
 * registers the instance, sets the volumes and subscribes to the messages.
 */
#include "game/audio/SoundEffects.h"

#include <random>

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/Shot.h"
#include "game/ui/UISettingsEvent.h"
#include "game/ui/UISuccessEvent.h"

namespace hf {

HF_COMPONENT(SoundEffects);

void SoundEffects::Describe(TypeBuilder<SoundEffects>& t) {
  t.Field("_audioLevel", &SoundEffects::_audioLevel)
      .Field("_audioCharacter", &SoundEffects::_audioCharacter)
      .Field("launchSFX", &SoundEffects::launchSFX)
      .Field("bounceSFX", &SoundEffects::bounceSFX)
      .Field("balloonSFX", &SoundEffects::balloonSFX)
      .Field("gloveSFX", &SoundEffects::gloveSFX)
      .Field("ringSFX", &SoundEffects::ringSFX)
      .Field("ringlessSFX", &SoundEffects::ringlessSFX)
      .Field("sawSFX", &SoundEffects::sawSFX)
      .Field("windSFX", &SoundEffects::windSFX)
      .Field("portalInSFX", &SoundEffects::portalInSFX)
      .Field("portalOutSFX", &SoundEffects::portalOutSFX)
      .Field("popupSFX", &SoundEffects::popupSFX)
      .Field("hitSFX", &SoundEffects::hitSFX)
      .Method("playSFX", &SoundEffects::playSFXCode)
      .Method("PlayPopup", &SoundEffects::PlayPopup);
}

void SoundEffects::Awake() {
  MessageBroker& broker = MessageBroker::Default();
  broker.Receive<UISuccessEvent::OpenSuccess>()
      .Subscribe([this](const UISuccessEvent::OpenSuccess&) {
        // Mute is separate from volume, so a later UpdateSFX message, which only runs ApplyVolume,
        // does not bring the sound back.
        if (_audioLevel) _audioLevel->mute = true;
        if (_audioCharacter) _audioCharacter->mute = true;
      })
      .AddTo(*this);
  instance_ = this;
  canHit = true;
  // A looping clip would keep isPlaying() true, and PlayUnlessBusy would then drop whatever it is
  // asked to play here.
  if (_audioLevel) _audioLevel->loop = false;
  ApplyVolume();
  if (_audioLevel)
    broker.Receive<UISettingsEvent::UpdateSFX>()
        .Subscribe([this](const UISettingsEvent::UpdateSFX&) { ApplyVolume(); })
        .AddTo(*this);
}

void SoundEffects::ApplyVolume() {
  float volume = SettingsStore::Get().GetFloat("SFXVolume", 0.0f);
  if (_audioLevel) _audioLevel->volume = volume;
  if (_audioCharacter) _audioCharacter->volume = volume;
}

void SoundEffects::PlayOn(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}

void SoundEffects::PlayUnlessBusy(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  if (!source || source->isPlaying()) return;
  PlayOn(source, clip);
}

namespace {

Sequence HitCooldown(Handle<SoundEffects> self) {
  co_await WaitForSeconds(SoundEffects::kHitCooldown);
  if (self) self->canHit = true;
}

Sequence PortalSounds(Handle<SoundEffects> self) {
  AudioSource* level = self->_audioLevel.Get();
  if (!level) co_return;
  level->clip = self->portalInSFX;
  level->Play();
  co_await WaitForSeconds(self->portalInSFX ? self->portalInSFX->length() : 0.0);
  // The player or its source may be gone after the wait, so the source is fetched again instead of
  // reusing `level`.
  if (!self || !self->_audioLevel) co_return;
  self->_audioLevel->clip = self->portalOutSFX;
  self->_audioLevel->Play();
}

std::mt19937& Random() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

void SoundEffects::PlayHit() {
  AudioSource* character = _audioCharacter.Get();
  if (!character || character->isPlaying() || !canHit) return;
  // A failed challenge shot lands in silence.
  const Shot& shot = Shot::Current();
  if (shot.challengeFailed && shot.endlessLive) return;
  // An empty list must leave here, because size() - 1 would wrap to a huge unsigned bound. With
  // four clips the bounds are 0 and 3, both included.
  if (hitSFX.empty()) return;
  std::uniform_int_distribution<size_t> pick(0, hitSFX.size() - 1);
  PlayOn(character, hitSFX[pick(Random())]);
  // Only a hit that was started begins the cooldown; a skipped one changes nothing. After a 0.2 s
  // clip started at 0 s, a hit at 0.3 s is refused although the source is silent, and one at 0.6 s
  // plays.
  canHit = false;
  StartSequence(*this, HitCooldown(Handle<SoundEffects>(this)));
}

void SoundEffects::playSFX(Status status) {
  switch (status) {
    case Status::hit:
      PlayHit();
      break;
    case Status::bounce:
      PlayOn(_audioLevel.Get(), bounceSFX);
      break;
    case Status::launch:
      PlayUnlessBusy(_audioCharacter.Get(), launchSFX);
      break;
    case Status::balloon:
      PlayUnlessBusy(_audioLevel.Get(), balloonSFX);
      break;
    case Status::saw:
      PlayUnlessBusy(_audioLevel.Get(), sawSFX);
      break;
    case Status::wind:
      PlayUnlessBusy(_audioLevel.Get(), windSFX);
      break;
    case Status::punch:
      PlayUnlessBusy(_audioLevel.Get(), gloveSFX);
      break;
    case Status::ring:
      PlayUnlessBusy(_audioLevel.Get(), ringSFX);
      break;
    case Status::ringless:
      PlayUnlessBusy(_audioLevel.Get(), ringlessSFX);
      break;
    case Status::portal:
      // Ends the earlier pair first, or its pending portalOutSFX would cut into the new one: with
      // a 1 s entry clip and portals at 0 s and 0.3 s, it would break in at 1 s.
      StopSequence(portal_);
      portal_ = StartSequence(*this, PortalSounds(Handle<SoundEffects>(this)));
      break;
    default:
      break;  // not a status: nothing plays
  }
}

void SoundEffects::playSFXCode(int32_t status) {
  // The limits are the first and last Status values, so a Status added at the end needs a higher
  // limit here.
  if (status < 0 || status > 9) return;
  playSFX(static_cast<Status>(status));
}

void SoundEffects::PlayPopup() {
  PlayOn(_audioLevel.Get(), popupSFX);
}

}  // namespace hf
