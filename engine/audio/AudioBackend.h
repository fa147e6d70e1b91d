// AudioBackend: what AudioSystem asks of a sound device. The system keeps
// every clock itself (so a device and the silent mode agree on what plays);
// a backend only makes the sound. Voices are the backend's ids, or -1 when a
// sound could not start; an operation on a voice that has since ended or been
// reused is ignored.
#pragma once

namespace hf {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts a clip at `volume` (0..1); returns its voice or -1.
  virtual int Start(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
};

}  // namespace hf
