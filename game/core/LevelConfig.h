// LevelConfig: designer data about levels in general, assets/config/LevelConfig.json.
// starsPerLevel is the most stars one level can give (the player record reads
// it to find a level still missing stars). The template list and the two scene
// names are kept for the authoring tools; the running game does not read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"

namespace hf {

class LevelConfig {
 public:
  int32_t starsPerLevel = 3;
  std::vector<std::string> templates;
  std::string templateScenePath;
  std::string endlessScenePath;

  int32_t StarsPerLevel() const { return starsPerLevel; }

  static void Describe(TypeBuilder<LevelConfig>& t) {
    t.Field("starsPerLevel", &LevelConfig::starsPerLevel)
        .Field("templates", &LevelConfig::templates)
        .Field("templateScenePath", &LevelConfig::templateScenePath)
        .Field("endlessScenePath", &LevelConfig::endlessScenePath);
  }
};

}  // namespace hf
