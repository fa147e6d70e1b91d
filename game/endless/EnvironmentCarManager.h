// EnvironmentCarManager: the endless scenery's traffic, two lanes of cars
// between the background manager's first and last building. From its first
// run on it starts a car after every pause of `spawnTimeMinMax` seconds
// (uniform between the two, scaled time): a car of the pool that is not
// driving (a driving one restarted when all drive), in a lane drawn afresh:
// the top lane at x `spawnXPosTop` from the last building towards the first,
// turned about the up axis; the bottom lane at x `spawnXPosBottom` from the
// first towards the last. The endless scene loads afresh for every shot, so
// one car is already under way at the start, along its lane near the
// ragdoll (where the camera looks), or a short shot would never see traffic. Scenery only: its draws come from a
// generator of its own, so traffic never changes where a hoop goes.
#pragma once

#include <random>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

class CarEngine;
class EndlessBackgroundManager;
class GameObject;

class EnvironmentCarManager : public Component {
 public:
  Handle<EndlessBackgroundManager> endlessBackgroundManager;
  std::vector<Handle<GameObject>> cars;
  float spawnXPosTop = 0;
  float spawnXPosBottom = 0;
  Vec2 spawnTimeMinMax{2, 5};

  /// Every driving car of the top lane heads for `top`, of the bottom lane for `bottom`.
  void ChangeAliveCarTargets(GameObject* top, GameObject* bottom);
  /// At least one car of the pool is not driving.
  bool HasDeadCars() const;
  /// Starts one car now, as the loop does.
  /// Starts a car at the start of its lane, or (`midRoute`) anywhere along it.
  void StartCar(bool midRoute = false);

  void Start() override;
  static void Describe(TypeBuilder<EnvironmentCarManager>& t);

 private:
  CarEngine* EngineOf(size_t i) const;
  float Uniform(float lo, float hi);
  std::minstd_rand random_{std::random_device{}()};
};

}  // namespace hf
