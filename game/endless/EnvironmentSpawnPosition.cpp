/*
 * Draws an index uniformly at start and activates the object there, if its handle still resolves.
 */
#include "game/endless/EnvironmentSpawnPosition.h"

#include <random>

#include "engine/core/GameObject.h"

namespace hf {

void EnvironmentSpawnPosition::Start() {
  if (environments.empty()) return;
  static std::minstd_rand random{std::random_device{}()};
  // Both bounds are inclusive: three entries draw 0, 1 or 2, while an empty list would wrap size()
  // - 1.
  chosen = int(std::uniform_int_distribution<size_t>(0, environments.size() - 1)(random));
  if (GameObject* e = environments[size_t(chosen)].Get()) e->SetActive(true);
}

void EnvironmentSpawnPosition::Describe(TypeBuilder<EnvironmentSpawnPosition>& t) {
  t.Field("environments", &EnvironmentSpawnPosition::environments);
}

HF_COMPONENT(EnvironmentSpawnPosition);

}  // namespace hf
