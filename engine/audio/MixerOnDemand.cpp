// The SDL_mixer functions that MixerAudioBackend calls, defined here and
// forwarded to SDL_mixer opened on first use (SharedLibrary): headless
// commands, which play through the silent backend, do not load SDL_mixer and
// its decoders and sound servers at start-up. Without SDL_mixer every call
// fails as SDL_mixer reports a failure, and the game runs without sound.
#include <SDL_mixer.h>

#include "engine/core/SharedLibrary.h"

namespace {

hf::SharedLibrary& Mixer() {
  static hf::SharedLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "SDL_mixer");
  return lib;
}

template <class F>
F* Find(const char* name) {
  return reinterpret_cast<F*>(Mixer().Symbol(name));
}

}  // namespace

// Each forwarder resolves its symbol once.
#define HF_REAL(name) static auto* const real = Find<decltype(::name)>(#name)

extern "C" {

int Mix_Init(int flags) {
  HF_REAL(Mix_Init);
  return real ? real(flags) : 0;
}

void Mix_Quit(void) {
  HF_REAL(Mix_Quit);
  if (real) real();
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunkSize) {
  HF_REAL(Mix_OpenAudio);
  if (real) return real(frequency, format, channels, chunkSize);
  SDL_SetError("SDL_mixer is not available");
  return -1;
}

void Mix_CloseAudio(void) {
  HF_REAL(Mix_CloseAudio);
  if (real) real();
}

int Mix_AllocateChannels(int count) {
  HF_REAL(Mix_AllocateChannels);
  return real ? real(count) : 0;
}

Mix_Chunk* Mix_LoadWAV(const char* file) {
  HF_REAL(Mix_LoadWAV);
  if (real) return real(file);
  SDL_SetError("SDL_mixer is not available");
  return nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
  HF_REAL(Mix_FreeChunk);
  if (real) real(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  HF_REAL(Mix_PlayChannel);
  if (real) return real(channel, chunk, loops);
  SDL_SetError("SDL_mixer is not available");
  return -1;
}

int Mix_Volume(int channel, int volume) {
  HF_REAL(Mix_Volume);
  return real ? real(channel, volume) : 0;
}

int Mix_HaltChannel(int channel) {
  HF_REAL(Mix_HaltChannel);
  return real ? real(channel) : 0;
}

void Mix_Pause(int channel) {
  HF_REAL(Mix_Pause);
  if (real) real(channel);
}

void Mix_Resume(int channel) {
  HF_REAL(Mix_Resume);
  if (real) real(channel);
}

}  // extern "C"
