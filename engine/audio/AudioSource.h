// AudioSource: plays one clip at a time on its object. Play starts the clip
// from the beginning (restarting it if it plays), Stop ends it, Pause and
// UnPause hold and continue it. isPlaying() is true from Play until the clip
// has run its length (never, while looping), Stop, or Pause. Playback time
// is real time, on the silent backend as on a device (see AudioSystem).
// Volume 0..1 and mute apply at once, also to a clip that plays. Disabling
// the source stops it; with playOnAwake it starts each time it is enabled.
// A missing clip (none set, or a file that failed to load) plays nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;
class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);

  std::shared_ptr<AudioClip> clip;
  /// 0..1; values outside are clamped when applied.
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  /// Seconds into the playing or paused clip; 0 when stopped.
  float time() const { return static_cast<float>(position_); }
  /// Moves the playback position (the silent backend and the clock only: a
  /// device keeps playing the sound from where it is).
  void SetTime(float seconds);
  /// The clip being played (it may differ from `clip` after a change of `clip`).
  const AudioClip* playingClip() const { return playing_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  double position_ = 0;
  int64_t heldUntilFrame_ = 0;  // the clock does not advance in the frame of Play or UnPause
  int voice_ = -1;              // the backend's voice, -1 when none
  float sentVolume_ = -1;       // last volume given to the backend
  std::shared_ptr<AudioClip> playing_;
};

}  // namespace hf
