// Configuration assets (designer data the game only reads): the input's
// first line names the asset type, the rest is played as
// config/<Type>.json. Every type reads without a sanitizer report, logging
// what it cannot use; the physics layers also build their matrix.
#include <functional>
#include <map>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/services/AchievementCatalog.h"
#include "engine/services/SandboxStorePrices.h"
#include "engine/services/ServiceSettings.h"
#include "game/core/LevelConfig.h"
#include "game/gameplay/LineConfig.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/FastForwardConfig.h"
#include "game/level/LevelShots.h"
#include "game/level/PowerupConfig.h"
#include "game/player/BundleConfig.h"
#include "game/player/SkinConfig.h"
#include "game/player/TrailConfig.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/UIConfig.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Throws arbitrary text at the loaders of the game's configuration types. A table maps each type
// name to a callable; every input picks one entry, has its text written to a scratch file, runs
// the loader on it and deletes the file again. Load gives the differing LoadConfig instantiations
// one void() shape the table can hold, dropping the result.
template <class T>
void Load() {
  hf::Resources::LoadConfig<T>();
}

const std::map<std::string, std::function<void()>, std::less<>>& Readers() {
  // Built on the first call and kept for the whole run. Keys double as file names, so a new entry
  // must be spelled like its file; std::less<> permits lookup without making a std::string.
  static const std::map<std::string, std::function<void()>, std::less<>> readers = {
      {"AchievementCatalog", Load<hf::AchievementCatalog>},
      {"BundleConfig", Load<hf::BundleConfig>},
      {"ChallengeConfig", Load<hf::ChallengeConfig>},
      {"FastForwardConfig", Load<hf::FastForwardConfig>},
      {"LevelConfig", Load<hf::LevelConfig>},
      {"LevelShots", [] { hf::LevelShots::Load(); }},
      {"LineConfig", Load<hf::LineConfig>},
      {"PhysicsLayers",
       [] {
         // The matrix is built only when loading yields a value.
         if (auto layers = hf::Resources::LoadConfig<hf::PhysicsLayers>())
           layers->ToMatrix("config/PhysicsLayers.json");
       }},
      {"PowerupConfig", Load<hf::PowerupConfig>},
      {"SandboxStorePrices", Load<hf::SandboxStorePrices>},
      {"SceneLoaderConfig", Load<hf::SceneLoaderConfig>},
      {"ServiceSettings", [] { hf::ServiceSettings::Current(); }},
      {"SkinConfig", Load<hf::SkinConfig>},
      {"TrailConfig", Load<hf::TrailConfig>},
      {"UIConfig", Load<hf::UIConfig>},
  };
  return readers;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hf::fuzz::QuietLog();
  hf::fuzz::ScratchAssets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto [type, text] = hf::fuzz::SplitSelector(hf::fuzz::AsText(data, size));
  auto reader = Readers().find(type);
  // An unlisted name stops here, before anything is written.
  if (reader == Readers().end()) return 0;
  // LevelShots names its own path; for the others, "SkinConfig" gives config/SkinConfig.json.
  const std::string file = type == "LevelShots" ? std::string(hf::LevelShots::kFile)
                                                : "config/" + std::string(type) + ".json";
  hf::fuzz::WriteText(hf::fuzz::ScratchAssets() / file, text);
  reader->second();
  // Without this, the file would still be there for later inputs.
  std::filesystem::remove(hf::fuzz::ScratchAssets() / file);
  return 0;
}
