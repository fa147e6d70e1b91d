/*
 * Runs one clock for all playing sources and mirrors their state to a backend if there is one.
 * playing_ lists the sources whose clock runs: Start and Resume add to it, Stop and Pause remove
 * from it, and LateFrame advances, wraps or ends each entry. Backend calls are guarded by a null
 * check, so timing is the same without a device.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/MixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace hf {

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() {
  // Sources may outlive the system by a moment during engine teardown; they
  // must not reach back into it.
  for (const Handle<AudioSource>& h : playing_)
    if (AudioSource* s = h.Get()) s->voice_ = -1;
}

AudioSystem& AudioSystem::Get() {
  return Engine::Get().GetOrCreateSystem<AudioSystem>();
}

bool AudioSystem::OpenDevice(int channels) {
  // A backend set through UseBackend counts as open too, and channels is then ignored. After a
  // failure backend_ stays null, so a later call tries again.
  if (backend_) return true;
  auto mixer = std::make_unique<MixerAudioBackend>();
  if (!mixer->Open(channels)) return false;
  backend_ = std::move(mixer);
  return true;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  for (const Handle<AudioSource>& h : playing_)
    if (AudioSource* s = h.Get()) {
      // Voice ids belong to the backend that gave them out, so they are dropped before the new one
      // takes over.
      if (backend_ && s->voice_ >= 0) backend_->Stop(s->voice_);
      s->voice_ = -1;
    }
  backend_ = std::move(backend);
}

float AudioSystem::VolumeOf(const AudioSource& s) const {
  return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * listenerVolume_;
}

void AudioSystem::Start(AudioSource& s) {
  if (backend_ && s.voice_ >= 0) backend_->Stop(s.voice_);
  s.voice_ = -1;
  s.sentVolume_ = VolumeOf(s);
  if (backend_) {
    s.voice_ = backend_->Start(*s.playing_, s.loop, s.sentVolume_);
    // A sound started while everything is held begins paused, and ResumeAll lets it go.
    if (pausedAll_) backend_->Pause(s.voice_);
  }
  Handle<AudioSource> h(&s);
  // A restarted source is already listed; a second entry would advance its clock twice per frame.
  if (std::find(playing_.begin(), playing_.end(), h) == playing_.end()) playing_.push_back(h);
}

void AudioSystem::Stop(AudioSource& s) {
  if (backend_ && s.voice_ >= 0) backend_->Stop(s.voice_);
  s.voice_ = -1;
  std::erase(playing_, Handle<AudioSource>(&s));
}

void AudioSystem::Pause(AudioSource& s) {
  // Under PauseAll the voice is already held. Leaving playing_ is what keeps ResumeAll from waking
  // a source the game paused.
  if (backend_ && s.voice_ >= 0 && !pausedAll_) backend_->Pause(s.voice_);
  std::erase(playing_, Handle<AudioSource>(&s));
}

void AudioSystem::Resume(AudioSource& s) {
  if (backend_ && s.voice_ >= 0 && !pausedAll_) backend_->Resume(s.voice_);
  playing_.push_back(&s);
}

void AudioSystem::PauseAll() {
  if (pausedAll_) return;
  pausedAll_ = true;
  if (backend_)
    for (const Handle<AudioSource>& h : playing_)
      if (AudioSource* s = h.Get(); s && s->voice_ >= 0) backend_->Pause(s->voice_);
}

void AudioSystem::ResumeAll() {
  if (!pausedAll_) return;
  pausedAll_ = false;
  if (backend_)
    for (const Handle<AudioSource>& h : playing_)
      if (AudioSource* s = h.Get(); s && s->voice_ >= 0) backend_->Resume(s->voice_);
}

// Playing sources pick this up in the next LateFrame, where VolumeOf differs from the volume last
// sent.
void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

int AudioSystem::playingCount() const {
  int n = 0;
  // Handles of destroyed sources stay listed until LateFrame removes them, so they are skipped
  // here.
  for (const Handle<AudioSource>& h : playing_)
    if (h) ++n;
  return n;
}

void AudioSystem::LateFrame() {
  double dt = pausedAll_ ? 0.0 : Time::UnscaledDeltaTime();
  int64_t frame = Time::FrameCount();
  // The index moves on only when the entry stays, because erasing shifts the next one into its
  // place.
  for (size_t i = 0; i < playing_.size();) {
    AudioSource* s = playing_[i].Get();
    if (!s || s->state_ != AudioSource::State::Playing) {
      playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (frame > s->heldUntilFrame_) s->position_ += dt;
    double length = s->playing_->length();
    // A hair of tolerance: 90 frames of 1/60 s make 1.5 s, not 1.4999999.
    if (s->position_ + 1e-9 >= length) {
      if (s->loop && length > 0) {
        // The overshoot is carried into the next round: 1.6 s into a 1.5 s loop continues at about
        // 0.1 s.
        s->position_ = std::fmod(s->position_ + 1e-9, length);
      } else {
        s->state_ = AudioSource::State::Stopped;
        s->position_ = 0;
        if (backend_ && s->voice_ >= 0) backend_->Stop(s->voice_);
        s->voice_ = -1;
        playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    float v = VolumeOf(*s);
    // Comparing each frame lets plain writes to volume and mute reach the backend without setters.
    if (v != s->sentVolume_) {
      s->sentVolume_ = v;
      if (backend_ && s->voice_ >= 0) backend_->SetVolume(s->voice_, v);
    }
    ++i;
  }
}

}  // namespace hf
