/*
 * Registers the type and ties its loading screen, start screen and environment scene names to the
 * field names used in data.
 */
#include "game/ui/SceneLoaderConfig.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

HF_TYPE(SceneLoaderConfig);

void SceneLoaderConfig::Describe(TypeBuilder<SceneLoaderConfig>& t) {
  t.Field("loadingScreenName", &SceneLoaderConfig::loadingScreenName)
      .Field("startScreenName", &SceneLoaderConfig::startScreenName)
      .Field("environmentSceneName", &SceneLoaderConfig::environmentSceneName);
}

}  // namespace hf
