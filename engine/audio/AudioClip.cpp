/*
 * Finds sound files by name, measures them without a sound device and hands out shared clip
 * objects. Load asks the cache first, then looks for a file under audio/ and passes it to
 * LoadFile, which picks the WAV or Ogg measurer from the first four bytes, not from the extension.
 * Only numbers are kept here; no samples are decoded into the clip. Failures end in a clip marked
 * invalid rather than a null pointer, so callers of Load can use the result directly. The
 * FieldCodec functions at the end map clip fields to names and back through Load.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstring>
#include <fstream>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

// The map is allocated once and never freed, so cached clips are not destroyed during static
// destruction at exit.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>();
  return *cache;
}

// Little-endian, whatever the host's byte order. The top byte is cast before the shift because a
// value of 128 or more would not fit a signed int.
uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct Measured {
  int frequency = 0;
  int channels = 0;
  int64_t samples = 0;
  float length = 0;
};

// Reads the RIFF chunks up to "data": the format and how many bytes of sound follow.
bool MeasureWav(std::ifstream& in, Measured& out, std::string& why) {
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    why = "not a RIFF/WAVE file";
    return false;
  }
  // The file size is needed later to bound the data chunk; reading then resumes after the 12-byte
  // RIFF header.
  in.seekg(0, std::ios::end);
  auto fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(12);
  uint32_t blockAlign = 0;
  bool haveFormat = false;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = U32(chunk + 4);
    auto start = static_cast<uint64_t>(in.tellg());
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
      out.channels = U16(fmt + 2);
      out.frequency = static_cast<int>(U32(fmt + 4));
      blockAlign = U16(fmt + 12);
      // All three must be above zero, since blockAlign and frequency are divisors once the data
      // chunk is reached.
      haveFormat = out.channels > 0 && out.frequency > 0 && blockAlign > 0;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) break;
      // Streaming writers leave the size unset; the sound then runs to the end of the file.
      uint64_t bytes = std::min<uint64_t>(size, fileSize - start);
      // One sample here covers all channels: 176400 bytes with a blockAlign of 4 give 44100
      // samples, which at 44100 Hz is 1 second. A partial block at the end is dropped.
      out.samples = static_cast<int64_t>(bytes / blockAlign);
      out.length = static_cast<float>(static_cast<double>(out.samples) / out.frequency);
      return true;
    }
    // Chunks are padded to an even size: one of 15 bytes starting at 20 is followed by the next
    // header at 36. Seeking from start also skips whatever part of a fmt chunk was not read.
    in.seekg(static_cast<std::streamoff>(start + size + (size & 1)));
  }
  why = haveFormat ? "no data chunk" : "no usable fmt chunk";
  return false;
}

bool MeasureOgg(const std::string& path, Measured& out, std::string& why) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (!v) {
    why = "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(error) + ")";
    return false;
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  out.frequency = static_cast<int>(info.sample_rate);
  out.channels = info.channels;
  out.samples = stb_vorbis_stream_length_in_samples(v);
  out.length = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = std::max(0.0f, seconds);
  clip->valid_ = true;
  return clip;
}

// Length stays 0 and valid_ is false, the two things AudioSource::Play checks before it starts a
// clip.
std::shared_ptr<AudioClip> AudioClip::Missing(std::string name) {
  auto clip = Silent(std::move(name));
  clip->valid_ = false;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string name) {
  if (name.empty()) {
    size_t slash = path.find_last_of('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "audio/hit.wav" gives "hit"; a leading dot is kept, so ".wav" does not become an empty name.
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  }
  // Prepared first so that each failure below can return it; the fields are filled in only after
  // measuring succeeds.
  auto clip = Missing(name);
  std::ifstream in(path, std::ios::binary);
  HF_FAIL_IF_V(!in, clip, "audio clip {}: cannot read {}; it plays silence", name, path);
  // Zeroed so that a file shorter than four bytes compares as no match and is then rejected by
  // MeasureWav.
  char magic[4] = {};
  in.read(magic, 4);
  in.seekg(0);
  Measured m;
  std::string why;
  bool ok = std::memcmp(magic, "OggS", 4) == 0 ? MeasureOgg(path, m, why) : MeasureWav(in, m, why);
  HF_FAIL_IF_V(!ok, clip, "audio clip {}: {}: {}; it plays silence", name, path, why);
  clip->path_ = path;
  clip->frequency_ = m.frequency;
  clip->channels_ = m.channels;
  clip->samples_ = m.samples;
  clip->length_ = m.length;
  clip->valid_ = true;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  // Only these two endings count as an extension: "step.1" is still tried as "step.1.wav" and then
  // "step.1.ogg".
  bool hasExtension = name.size() > 4 && (name.ends_with(".wav") || name.ends_with(".ogg"));
  for (const char* ext : {"", ".wav", ".ogg"}) {
    if (hasExtension != (*ext == '\0')) continue;
    std::string rel = "audio/" + name + ext;
    if (Resources::Exists(rel)) {
      clip = LoadFile(Resources::PathOf(rel), name);
      break;
    }
  }
  if (!clip) {
    HF_LOG_ERROR("audio clip {}: not found in audio/ (tried .wav and .ogg); it plays silence",
                 name);
    clip = Missing(name);
  }
  cache[name] = clip;  // a miss is kept too: one error line per name
  return clip;
}

// Clips still held by others stay alive through their shared_ptr; the next Load of the same name
// makes a new object.
void AudioClip::ClearCache() {
  Cache().clear();
}

// Anything but null or a string is refused and leaves the field as it was. An unknown name still
// counts as read, with an invalid clip.
bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& j, std::shared_ptr<AudioClip>& clip,
                                                  ReadContext&) {
  if (j.is_null()) {
    clip.reset();
    return true;
  }
  if (!j.is_string()) return false;
  clip = AudioClip::Load(j.get<std::string>());
  return true;
}

// An invalid clip keeps the name it was asked for, so saving does not lose a reference to a
// missing file.
Json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& clip,
                                                   WriteContext&) {
  return clip ? Json(clip->name()) : Json();
}

}  // namespace hf
