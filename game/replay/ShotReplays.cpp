#include "game/replay/ShotReplays.h"

#include "engine/assets/Json.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "game/core/ServiceLocator.h"

namespace hf {

namespace {
constexpr int kFileVersion = 1;

int32_t Stars(const ShotRecording& s) {
  return s.outcome && s.outcome->result == "success" ? s.outcome->hoop : 0;
}
}  // namespace

bool ShotReplays::Playing() {
  const ShotReplays* replays = ServiceLocator::Find<ShotReplays>();
  return replays && replays->IsPlaying();
}

void ShotReplays::Load() {
  if (loaded_) return;
  loaded_ = true;
  std::string error;
  auto text = ReadFile(DataDirectory::PathOf(kFileName), &error);
  if (!text) return;  // none yet (a read failure is logged by ReadFile)
  Json j = Json::parse(*text, nullptr, false);
  HF_WARN_IF(j.is_discarded() || !j.is_object() || !j.contains("version") ||
                 j["version"] != kFileVersion || !j.contains("levels") || !j["levels"].is_object(),
             "[ShotReplays] '{}' is not a best-shot file of version {}; ignored", kFileName,
             kFileVersion);
  for (auto it = j["levels"].begin(); it != j["levels"].end(); ++it) {
    const std::string& key = it.key();
    char* end = nullptr;
    long index = std::strtol(key.c_str(), &end, 10);
    if (key.empty() || *end || index < 0 || index > 100000) {
      HF_LOG_WARNING("[ShotReplays] level key '{}' is not a level index; skipped", key);
      continue;
    }
    auto shot = ShotRecording::Parse(it.value().dump(), error);
    if (!shot) {
      HF_LOG_WARNING("[ShotReplays] the best shot of level {} cannot be read ({}); skipped",
                     index, error);
      continue;
    }
    best_[int32_t(index)] = std::move(*shot);
  }
}

void ShotReplays::Write() {
  Json levels = Json::object();
  for (const auto& [index, shot] : best_)
    levels[std::to_string(index)] = Json::parse(shot.ToJson());
  Json j;
  j["version"] = kFileVersion;
  j["levels"] = std::move(levels);
  WriteFileAtomically(DataDirectory::PathOf(kFileName), j.dump());
}

const ShotRecording* ShotReplays::Best(int32_t challenge) {
  Load();
  auto it = best_.find(challenge);
  return it == best_.end() ? nullptr : &it->second;
}

void ShotReplays::ShotFinished(const ShotRecording& shot) {
  if (playing_) return;
  last_ = shot;
  if (shot.mode != 0 || Stars(shot) == 0) return;
  Load();
  const ShotRecording* best = Best(shot.challenge);
  if (best && Stars(*best) >= Stars(shot)) return;
  best_[shot.challenge] = shot;
  Write();
}

}  // namespace hf
