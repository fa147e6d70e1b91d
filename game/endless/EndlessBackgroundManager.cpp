/*
 * Builds an endless backdrop from a fixed list of buildings by moving one of them forward on each
 * PlaceBuilding call. The index and the running distance carry over from call to call, and Start
 * sets both from the end of the list. The list therefore has to be in ascending z before play
 * begins. The skyline is independent of this and follows the ragdoll's body each frame.
 */
#include "game/endless/EndlessBackgroundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/endless/EnvironmentCarManager.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

void EndlessBackgroundManager::Start() {
  if (LevelData* data = LevelData::Instance())
    if (Ragdoll* r = data->levelRagdoll.Get()) ragdoll = r->TargetRigidbody();
  // One past the end, so the first PlaceBuilding wraps to index 0, the front of the list.
  currentBuildingIndex = int(backgroundBuildings.size());
  if (!backgroundBuildings.empty()) {
    // Truncation drops the fraction: a last building at 119.7 gives 119, and with a spacing of 40
    // the next one lands at 159.
    if (GameObject* last = backgroundBuildings.back().Get())
      currentBuildingDistance = std::trunc(last->transform().localPosition().z);
    firstBuilding = backgroundBuildings.front();
    lastBuilding = backgroundBuildings.back();
  }
}

void EndlessBackgroundManager::Update() {
  GameObject* sky = skyline.Get();
  Rigidbody* body = ragdoll.Get();
  if (!sky || !body) return;
  Vec3 p = sky->transform().position();
  sky->transform().SetPosition({p.x, p.y, body->position().z});
}

void EndlessBackgroundManager::PlaceBuilding() {
  if (backgroundBuildings.empty()) return;
  if (currentBuildingIndex >= int(backgroundBuildings.size())) currentBuildingIndex = 0;
  // The distance advances even if the slot's handle turns out empty, so such a slot leaves a gap
  // and the later buildings keep their spacing.
  currentBuildingDistance += distanceBetweenBuilding;
  const size_t moved = size_t(currentBuildingIndex);
  if (GameObject* b = backgroundBuildings[moved].Get()) {
    Vec3 p = b->transform().position();
    b->transform().SetPosition({p.x, p.y, currentBuildingDistance});
  }
  lastBuilding = backgroundBuildings.back();
  // The building after the moved one is now the rearmost: with five buildings, moving index 1
  // makes index 2 the first, and moving index 4 wraps to index 0.
  firstBuilding = backgroundBuildings[moved + 1 < backgroundBuildings.size() ? moved + 1 : 0];
  if (EnvironmentCarManager* cars = environmentCarManager.Get())
    cars->ChangeAliveCarTargets(firstBuilding.Get(), lastBuilding.Get());
  ++currentBuildingIndex;
}

void EndlessBackgroundManager::SortBuildings() {
  std::stable_sort(backgroundBuildings.begin(), backgroundBuildings.end(),
                   [](const Handle<GameObject>& a, const Handle<GameObject>& b) {
                     // An empty handle sorts as if it stood at z 0; the stable sort keeps equal
                     // entries in their listed order.
                     float za = a ? a->transform().position().z : 0;
                     float zb = b ? b->transform().position().z : 0;
                     return za < zb;
                   });
}

void EndlessBackgroundManager::MeasureSpacing() {
  std::vector<float> zs;
  for (const Handle<GameObject>& b : backgroundBuildings)
    if (b) zs.push_back(b->transform().position().z);
  std::sort(zs.begin(), zs.end());
  // A mean needs at least one gap; returning here also avoids dividing by zero below.
  if (zs.size() < 2) {
    distanceBetweenBuilding = 0;
    return;
  }
  float sum = 0;
  for (size_t i = 1; i < zs.size(); ++i) {
    HF_LOG_MESSAGE("{} - {}", zs[i], zs[i - 1]);
    sum += zs[i] - zs[i - 1];
  }
  // Positions 0, 38 and 80 have gaps of 38 and 42, so the spacing becomes 80 / 2 = 40.
  distanceBetweenBuilding = sum / float(zs.size() - 1);
}

void EndlessBackgroundManager::Describe(TypeBuilder<EndlessBackgroundManager>& t) {
  t.Field("environmentCarManager", &EndlessBackgroundManager::environmentCarManager)
      .Field("skyline", &EndlessBackgroundManager::skyline)
      .Field("backgroundBuildings", &EndlessBackgroundManager::backgroundBuildings)
      .Field("distanceBetweenBuilding", &EndlessBackgroundManager::distanceBetweenBuilding)
      .Method("PlaceBuilding", &EndlessBackgroundManager::PlaceBuilding)
      .Method("SortBuildings", &EndlessBackgroundManager::SortBuildings)
      .Method("MeasureSpacing", &EndlessBackgroundManager::MeasureSpacing);
}

HF_COMPONENT(EndlessBackgroundManager);

}  // namespace hf
