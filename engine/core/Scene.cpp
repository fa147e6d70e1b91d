/*
 * Keeps a scene's ordered root pointers without deleting the objects; lookup skips roots being
 * destroyed, and removing an absent root does nothing.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace hf {

GameObject* Scene::FindRoot(std::string_view name) const {
  for (GameObject* o : roots_)
    if (o->name() == name && !o->IsDestroying()) return o;
  return nullptr;
}

void Scene::AddRoot(GameObject* object) {
  roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

}  // namespace hf
