// MixerAudioBackend: sound through SDL_mixer on the default output device.
// Each playing source takes one mixer channel; clips are decoded once, on
// first play, with Mix_LoadWAV (WAV and OGG). Open fails, with one error
// line, where there is no device (headless machines, CI).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace hf {

class MixerAudioBackend : public AudioBackend {
 public:
  ~MixerAudioBackend() override;
  /// Opens the device with `channels` mixer channels; false when there is none.
  bool Open(int channels);

  int Start(const AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;

 private:
  // A voice is channel + 256 * (the channel's start count), so a stale voice
  // never touches a channel that has been given to a newer sound.
  int Channel(int voice) const;

  bool open_ = false;
  std::vector<uint32_t> starts_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file path; null: failed to decode
};

}  // namespace hf
