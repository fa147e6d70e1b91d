// SceneLoaderConfig: designer data of the scene loader, config/SceneLoaderConfig.json:
// the loading screen shown while a loading sequence runs, the screen callers
// open when they return to the menus, and the environment scene loaded,
// reloaded and unloaded together with every level scene.
#pragma once

#include <string>

namespace hf {

template <class T>
class TypeBuilder;
class SceneLoaderConfig {
 public:
  std::string loadingScreenName = "UILoading";
  std::string startScreenName = "UIMainMenu";
  std::string environmentSceneName = "Environment";

  const std::string& LoadingScreenName() const { return loadingScreenName; }
  const std::string& StartScreenName() const { return startScreenName; }
  const std::string& EnvironmentSceneName() const { return environmentSceneName; }

  static void Describe(TypeBuilder<SceneLoaderConfig>& t);
};

}  // namespace hf
