// AchievementCatalog: the achievements the game's account defines, as the
// achievements overlay lists them (assets/config/AchievementCatalog.json).
// The identifiers are the ones game code unlocks.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeRegistry.h"

namespace hf {

struct AchievementDefinition {
  std::string id;
  std::string title;
  std::string description;
  static void Describe(TypeBuilder<AchievementDefinition>& t) {
    t.Field("id", &AchievementDefinition::id)
        .Field("title", &AchievementDefinition::title)
        .Field("description", &AchievementDefinition::description);
  }
};

struct AchievementCatalog {
  std::vector<AchievementDefinition> achievements;
  static void Describe(TypeBuilder<AchievementCatalog>& t) {
    t.Field("achievements", &AchievementCatalog::achievements);
  }
};

}  // namespace hf
