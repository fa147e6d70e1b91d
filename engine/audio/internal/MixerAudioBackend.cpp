#include "engine/audio/internal/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

// SDL tries its audio drivers in turn, and the sound libraries behind them
// print their own lines on stderr when there is nothing to talk to (ALSA's
// configuration errors, PulseAudio's missing XDG_RUNTIME_DIR). So SDL is
// offered only the drivers that have a server socket or a device to open,
// as a comma-separated list for SDL_AUDIODRIVER; empty when there are none.
std::string LiveDrivers() {
  std::vector<std::string> drivers;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    if (Exists(std::filesystem::path(runtime) / "pipewire-0")) drivers.push_back("pipewire");
    if (Exists(std::filesystem::path(runtime) / "pulse" / "native"))
      drivers.push_back("pulseaudio");
  }
  if (const char* server = std::getenv("PULSE_SERVER");
      server && *server && std::find(drivers.begin(), drivers.end(), "pulseaudio") == drivers.end())
    drivers.push_back("pulseaudio");
  // ALSA: a playback device node, or a configuration of its own (which may
  // route to a server).
  bool alsa = Exists("/etc/asound.conf");
  if (const char* home = std::getenv("HOME"); home && *home)
    alsa = alsa || Exists(std::filesystem::path(home) / ".asoundrc");
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/dev/snd", ec);
       !alsa && !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    alsa = name.rfind("pcmC", 0) == 0 && name.back() == 'p';
  }
  if (alsa) drivers.push_back("alsa");
  std::string list;
  for (const std::string& d : drivers) list += (list.empty() ? "" : ",") + d;
  return list;
}

}  // namespace

bool MixerAudioBackend::Open(int channels) {
  if (open_) return true;
  // A driver the player chose with SDL_AUDIODRIVER is tried as given.
  if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); !chosen || !*chosen) {
    std::string drivers = LiveDrivers();
    HF_WARN_IF_V(drivers.empty(), false, "No sound device found: the game runs without sound");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  }
  HF_WARN_IF_V(SDL_InitSubSystem(SDL_INIT_AUDIO) != 0, false,
               "No sound device ({}): the game runs without sound", SDL_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    HF_LOG_WARNING("No sound device ({}): the game runs without sound", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  int n = Mix_AllocateChannels(std::max(1, channels));
  starts_.assign(static_cast<size_t>(n), 0);
  open_ = true;
  return true;
}

int MixerAudioBackend::Channel(int voice) const {
  if (voice < 0) return -1;
  int ch = voice & 255;
  if (ch >= static_cast<int>(starts_.size()) || starts_[ch] != static_cast<uint32_t>(voice >> 8))
    return -1;
  return ch;
}

int MixerAudioBackend::Start(const AudioClip& clip, bool loop, float volume) {
  if (!open_ || !clip.valid() || clip.path().empty()) return -1;
  auto it = chunks_.find(clip.path());
  if (it == chunks_.end()) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk)
      HF_LOG_ERROR("audio clip {}: the mixer cannot decode {} ({})", clip.name(), clip.path(),
                   Mix_GetError());
    it = chunks_.emplace(clip.path(), chunk).first;
  }
  if (!it->second) return -1;
  int ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(starts_.size()) || ch > 255) return -1;  // all busy
  Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  uint32_t count = (starts_[ch] + 1) & 0x7fffff;
  starts_[ch] = count;
  return ch | static_cast<int>(count << 8);
}

void MixerAudioBackend::Stop(int voice) {
  if (int ch = Channel(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    ++starts_[ch];  // the voice is over; a later call with it does nothing
  }
}

void MixerAudioBackend::Pause(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}

void MixerAudioBackend::Resume(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  if (int ch = Channel(voice); ch >= 0)
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace hf
