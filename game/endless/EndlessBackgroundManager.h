// EndlessBackgroundManager: the endless scene's backdrop. Every frame the
// skyline keeps its x and y and takes the z of the ragdoll's launch target
// body (the level data's ragdoll, taken at the first run). PlaceBuilding(),
// bound in the scene to the platform manager's onPlacePlatform, moves the
// next background building (in array order, round again after the last)
// `distanceBetweenBuilding` further along z than the one moved before it,
// then sends the driving cars between the new first and last building.
// SortBuildings() and MeasureSpacing() are for designers: the buildings in
// order of z, and their mean spacing (each pair logged as "later - earlier").
#pragma once

#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class EnvironmentCarManager;
class GameObject;
class Rigidbody;

class EndlessBackgroundManager : public Component {
 public:
  Handle<EnvironmentCarManager> environmentCarManager;
  Handle<GameObject> skyline;
  Handle<Rigidbody> ragdoll;
  std::vector<Handle<GameObject>> backgroundBuildings;
  int currentBuildingIndex = 0;
  Handle<GameObject> firstBuilding;
  Handle<GameObject> lastBuilding;
  float distanceBetweenBuilding = 40;
  float currentBuildingDistance = 0;

  void PlaceBuilding();
  void SortBuildings();
  void MeasureSpacing();

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<EndlessBackgroundManager>& t);
};

}  // namespace hf
