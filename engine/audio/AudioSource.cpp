/*
 * Holds the play state of one source and reports each change to AudioSystem, which owns the voices
 * and advances position_. The methods here move between Stopped, Playing and Paused; the change
 * from Playing to Stopped at the end of a clip is made by AudioSystem::LateFrame.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace hf {

HF_COMPONENT(AudioSource);

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("mute", &AudioSource::mute);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Play() {
  if (!clip || !clip->valid() || clip->length() <= 0) {
    Stop();
    return;
  }
  // Set before Start, which reads the clip from playing_; a later change of clip leaves the
  // current sound alone.
  playing_ = clip;
  state_ = State::Playing;
  position_ = 0;
  heldUntilFrame_ = Time::FrameCount();
  AudioSystem::Get().Start(*this);
}

void AudioSource::Stop() {
  // A source that ran out by itself was already released by LateFrame, so the system is not called
  // again.
  if (state_ != State::Stopped) AudioSystem::Get().Stop(*this);
  state_ = State::Stopped;
  position_ = 0;
  playing_.reset();
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  AudioSystem::Get().Pause(*this);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  heldUntilFrame_ = Time::FrameCount();
  AudioSystem::Get().Resume(*this);
}

void AudioSource::SetTime(float seconds) {
  if (state_ == State::Stopped || !playing_) return;
  // Moving to the very end of a clip that does not loop stops it at the next LateFrame.
  position_ =
      std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(playing_->length()));
}

void AudioSource::Awake() {
  // Made here rather than on the first Play: a Play from a system's phase
  // (a timer) must not add a system while the engine walks its systems.
  AudioSystem::Get();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace hf
