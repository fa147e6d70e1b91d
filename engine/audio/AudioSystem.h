// AudioSystem: keeps the clock of every playing AudioSource and, when a
// device is open, makes the sound through SDL_mixer. Without a device (the
// default: tests, headless tools) it is silent with the same timing, so a
// test can assert what would be heard.
//
// Timing: playback runs on real time (Time::UnscaledDeltaTime), as a sound
// device does; the game's time scale does not slow or stop sounds (pause
// them, or PauseAll, for that). The clock advances in LateFrame, from the
// frame after Play on: a clip of 1.5 s started in a frame stays playing for
// the frames that bring 1.5 s of real time after that frame, and has stopped
// after the LateFrame of the frame that reaches it.
//
// PauseAll/ResumeAll hold every sound for focus loss; a source paused by the
// game stays paused across them, and sources still report isPlaying while
// held. The listener volume (0..1) scales every source.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace hf {

class AudioBackend;
class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 500;

  AudioSystem();
  ~AudioSystem() override;

  /// Opens the default sound device; false (still silent, one warning line) without one.
  /// Only the sound drivers that have a device or server to talk to are tried,
  /// so the sound libraries print nothing of their own when there is none.
  bool OpenDevice(int channels = 32);
  bool hasDevice() const { return backend_ != nullptr; }
  /// Makes sound through `backend` from now on (another device, or a fake in
  /// tests); sounds already playing stay silent until played again.
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  void PauseAll();
  void ResumeAll();
  bool pausedAll() const { return pausedAll_; }
  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }
  /// Sources playing now (held ones included).
  int playingCount() const;

  void LateFrame() override;

  /// The current Engine's audio system (created when missing).
  static AudioSystem& Get();

 private:
  friend class AudioSource;
  void Start(AudioSource& source);
  void Stop(AudioSource& source);
  void Pause(AudioSource& source);
  void Resume(AudioSource& source);
  float VolumeOf(const AudioSource& source) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Handle<AudioSource>> playing_;
  float listenerVolume_ = 1;
  bool pausedAll_ = false;
};

}  // namespace hf
