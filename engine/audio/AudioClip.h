// AudioClip: a sound file (WAV or OGG Vorbis) with its length, known without
// a sound device: the WAV header is read here, OGG files are measured with
// stb_vorbis. Clips are loaded by name from assets/audio/ ("hit" finds
// hit.wav, then hit.ogg; a name with an extension is taken as it is) and
// shared. A missing or unreadable clip gives one error line and a silent
// clip of length 0 (valid() false) that plays nothing: a source given it
// does not start.
//
// As a component field a clip is its name: "clip": "bounce" (null for none).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/FieldCodec.h"

namespace hf {

class AudioClip {
 public:
  /// The clip assets/audio/<name>[.wav|.ogg], cached by name.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  /// A clip from any file path (not cached); named after the file unless `name` is given.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string name = {});
  /// A clip that lasts `seconds` but has no sound and no file (placeholders,
  /// tools): it plays silence for its length.
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds = 0);
  /// Forgets cached clips (tests that write audio files).
  static void ClearCache();

  const std::string& name() const { return name_; }
  /// Full path of the file; empty for a silent clip.
  const std::string& path() const { return path_; }
  /// Seconds of sound at normal pitch.
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int64_t samples() const { return samples_; }
  /// False for the stand-in of a missing or unreadable file.
  bool valid() const { return valid_; }

 private:
  static std::shared_ptr<AudioClip> Missing(std::string name);

  std::string name_;
  std::string path_;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t samples_ = 0;
  bool valid_ = false;
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static bool Read(const Json& j, std::shared_ptr<AudioClip>& clip, ReadContext& ctx);
  static Json Write(const std::shared_ptr<AudioClip>& clip, WriteContext& ctx);
};

}  // namespace hf
