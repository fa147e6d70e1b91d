/*
 * Keeps the last finished shot and the best shot of each challenge, the latter in a JSON file. The
 * file is loaded on first need; ShotFinished() compares a new shot with the stored one and
 * rewrites the file when it is better. The map of best shots is shared, read-only, with a
 * process-wide record of the file's text, so a later instance can skip parsing an unchanged file.
 */
#include "game/replay/ShotReplays.h"

#include <filesystem>

#include "engine/assets/Json.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "game/core/ServiceLocator.h"

namespace hf {

namespace {
constexpr int kFileVersion = 1;

// Zero stands for "not worth keeping": a foul, a failure and an undecided shot all give it.
int32_t Stars(const ShotRecording& s) {
  return s.outcome && s.outcome->result == "success" ? s.outcome->hoop : 0;
}
}  // namespace

// Answers false when the service is not registered, so callers need not check for it.
bool ShotReplays::Playing() {
  const ShotReplays* replays = ServiceLocator::Find<ShotReplays>();
  return replays && replays->IsPlaying();
}

namespace {

// The best-shot file this process read or wrote last, by path and text.
struct KnownFile {
  std::filesystem::path path;
  std::string text;
  std::shared_ptr<const ShotReplays::Levels> levels;
};

KnownFile& Known() {
  // One for the whole process, so it outlives the ShotReplays instances that fill it.
  static KnownFile known;
  return known;
}

}  // namespace

void ShotReplays::Load() {
  if (loaded_) return;
  // Set before reading, so a missing or unreadable file is not tried again at each call. best_ is
  // made non-null next, which the other methods rely on.
  loaded_ = true;
  best_ = std::make_shared<const Levels>();
  const std::filesystem::path path = DataDirectory::PathOf(kFileName);
  std::string error;
  auto text = ReadFile(path, &error);
  if (!text) return;  // none yet (a read failure is logged by ReadFile)
  KnownFile& known = Known();
  // The file is still read; a match on path and full text saves the parsing and checking.
  if (known.levels && known.path == path && known.text == *text) {
    best_ = known.levels;
    return;
  }
  Json j = Json::parse(*text, nullptr, false);
  bool clean = !(j.is_discarded() || !j.is_object() || !j.contains("version") ||
                 j["version"] != kFileVersion || !j.contains("levels") || !j["levels"].is_object());
  HF_WARN_IF(!clean, "[ShotReplays] '{}' is not a best-shot file of version {}; ignored", kFileName,
             kFileVersion);
  auto levels = std::make_shared<Levels>();
  for (auto it = j["levels"].begin(); it != j["levels"].end(); ++it) {
    const std::string& key = it.key();
    char* end = nullptr;
    long index = std::strtol(key.c_str(), &end, 10);
    // *end is the first character strtol did not use: "12a" stops at 'a' and is refused. An empty
    // key leaves *end at zero, hence its own test.
    if (key.empty() || *end || index < 0 || index > 100000) {
      HF_LOG_WARNING("[ShotReplays] level key '{}' is not a level index; skipped", key);
      clean = false;
      continue;
    }
    auto shot = ShotRecording::FromJson(it.value(), error);
    if (!shot) {
      HF_LOG_WARNING("[ShotReplays] the best shot of level {} cannot be read ({}); skipped", index,
                     error);
      clean = false;
      continue;
    }
    (*levels)[int32_t(index)] = std::move(*shot);
  }
  best_ = levels;
  // A file with faults is read (and its faults logged) again by the next engine.
  if (clean) known = {path, std::move(*text), best_};
}

void ShotReplays::Write() {
  Json levels = Json::object();
  for (const auto& [index, shot] : *best_)
    levels[std::to_string(index)] = Json::parse(shot.ToJson());
  Json j;
  j["version"] = kFileVersion;
  j["levels"] = std::move(levels);
  const std::filesystem::path path = DataDirectory::PathOf(kFileName);
  std::string text = j.dump();
  // Recorded after a successful write only, so the known text matches what is on disk.
  if (WriteFileAtomically(path, text)) Known() = {path, std::move(text), best_};
}

// The pointer leads into the current map; do not keep it past a ShotFinished() call, which may
// replace that map.
const ShotRecording* ShotReplays::Best(int32_t challenge) {
  Load();
  auto it = best_->find(challenge);
  return it == best_->end() ? nullptr : &it->second;
}

void ShotReplays::ShotFinished(const ShotRecording& shot) {
  if (playing_) return;
  last_ = shot;
  if (shot.mode != 0 || Stars(shot) == 0) return;
  Load();
  const ShotRecording* best = Best(shot.challenge);
  // A tie keeps the older shot: with 2 stars stored, another 2 changes nothing and 3 replaces it.
  if (best && Stars(*best) >= Stars(shot)) return;
  auto levels = std::make_shared<Levels>(*best_);  // the process's copy stays as read
  (*levels)[shot.challenge] = shot;
  best_ = std::move(levels);
  Write();
}

}  // namespace hf
