/*
 * Reduces the configured path to a bare scene name and asks the scene manager for that scene.
 */
#include "game/tutorial/IsSceneLoadedCondition.h"

#include <filesystem>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace hf {

HF_TYPE_OF(IsSceneLoadedCondition, bt::ConditionTask);

void IsSceneLoadedCondition::Describe(TypeBuilder<IsSceneLoadedCondition>& t) {
  t.Field("scenePath", &IsSceneLoadedCondition::scenePath);
}

bool IsSceneLoadedCondition::OnCheck() {
  if (scenePath.empty()) return false;
  // Folders and the last extension are dropped: "assets/scenes/Challenge01.json" becomes
  // "Challenge01", which a plain "Challenge01" already is.
  std::string name = std::filesystem::path(scenePath).stem().string();
  Scene* scene = Engine::Get().scenes().GetSceneByName(name);
  return scene && scene->isLoaded();
}

}  // namespace hf
