/*
 * Keeps traffic flowing with a fixed pool of cars. An endless sequence pauses for a random time
 * and calls StartCar, which picks a car, draws a lane and puts it at the start of its route.
 * Routes span the background manager's first and last buildings; when that manager moves a
 * building, it calls back to redirect the driving cars. The random draws come from this manager's
 * own generator, so traffic does not use up draws of the seeded run.
 */
#include "game/endless/EnvironmentCarManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Sequence.h"
#include "game/endless/CarEngine.h"
#include "game/endless/EndlessBackgroundManager.h"

namespace hf {

namespace {
// The limits are copied when the sequence starts, so later edits to spawnTimeMinMax do not reach
// it. The distribution needs its upper bound no lower than its lower one: limits of 5 and 3 become
// a constant pause of 5.
Sequence Traffic(EnvironmentCarManager& manager, float lo, float hi, std::minstd_rand* random) {
  for (;;) {
    std::uniform_real_distribution<float> pause(lo, std::max(lo, hi));
    co_await WaitForSeconds(pause(*random));
    manager.StartCar();
  }
}
}  // namespace

// A bad index, an empty handle and a car without an engine all give null, which callers treat as a
// slot to skip.
CarEngine* EnvironmentCarManager::EngineOf(size_t i) const {
  GameObject* car = i < cars.size() ? cars[i].Get() : nullptr;
  return car ? car->GetComponent<CarEngine>() : nullptr;
}

float EnvironmentCarManager::Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(random_);
}

void EnvironmentCarManager::Start() {
  // Puts a car on the road before the first pause. StartCar returns silently if the background
  // manager has not set its two buildings yet.
  StartCar(true);
  StartSequence(*this, Traffic(*this, spawnTimeMinMax.x, spawnTimeMinMax.y, &random_));
}

bool EnvironmentCarManager::HasDeadCars() const {
  for (size_t i = 0; i < cars.size(); ++i)
    if (CarEngine* c = EngineOf(i); c && !c->isAlive) return true;
  return false;
}

void EnvironmentCarManager::ChangeAliveCarTargets(GameObject* top, GameObject* bottom) {
  // Idle cars are passed over, as StartCar gives them a target when it starts them. The lane
  // mapping must match the one there: top drives to the first building, bottom to the last.
  for (size_t i = 0; i < cars.size(); ++i)
    if (CarEngine* c = EngineOf(i); c && c->isAlive)
      c->ChangeTarget(c->currentLane == CarEngine::Lane::Top ? top : bottom);
}

void EnvironmentCarManager::StartCar(bool midRoute) {
  EndlessBackgroundManager* background = endlessBackgroundManager.Get();
  if (cars.empty() || !background) return;
  GameObject* first = background->firstBuilding.Get();
  GameObject* last = background->lastBuilding.Get();
  if (!first || !last) return;
  // A car that is not driving when there is one; else any, restarted.
  const bool anyFree = HasDeadCars();
  // Both bounds are inclusive, hence the minus one; the empty list was ruled out above, where the
  // subtraction would wrap.
  std::uniform_int_distribution<size_t> pick(0, cars.size() - 1);
  size_t i = pick(random_);
  // Random picks could keep missing the idle car, so the search is capped; after that the last
  // pick is used even if it is driving.
  for (int tries = 0; anyFree && tries < 1000; ++tries) {
    CarEngine* c = EngineOf(i);
    if (c && !c->isAlive) break;
    i = pick(random_);
  }
  CarEngine* car = EngineOf(i);
  if (!car) return;
  const bool top = Uniform(0, 1) < 0.5f;
  const float firstZ = first->transform().position().z, lastZ = last->transform().position().z;
  float along = 0;
  if (midRoute) {
    // Near the ragdoll, where the camera looks, when the route passes it.
    float near = 0.5f;
    // A route from 0 to 200 with the ragdoll at 50 gives 0.25. The inequality guards the division
    // when both buildings share one z.
    if (Rigidbody* body = background->ragdoll.Get(); body && lastZ != firstZ)
      near = (body->transform().position().z - firstZ) / (lastZ - firstZ);
    along = std::clamp(near + Uniform(-0.08f, 0.08f), 0.0f, 1.0f);
    // The top lane runs from the last building to the first, so the fraction is mirrored: 0.25
    // becomes 0.75, and 200 - 200 * 0.75 is z 50 again.
    if (top) along = 1 - along;
  }
  Transform& t = car->transform();
  if (top) {
    t.SetPositionAndRotation({spawnXPosTop, 0, lastZ + (firstZ - lastZ) * along},
                             Quat::Euler({0, 180, 0}));
    car->StartEngine(first);
    car->currentLane = CarEngine::Lane::Top;
  } else {
    t.SetPositionAndRotation({spawnXPosBottom, 0, firstZ + (lastZ - firstZ) * along}, Quat{});
    car->StartEngine(last);
    car->currentLane = CarEngine::Lane::Bottom;
  }
  // Activated last, so a hidden car appears already placed, turned and started.
  car->gameObject().SetActive(true);
}

void EnvironmentCarManager::Describe(TypeBuilder<EnvironmentCarManager>& t) {
  t.Field("endlessBackgroundManager", &EnvironmentCarManager::endlessBackgroundManager)
      .Field("cars", &EnvironmentCarManager::cars)
      .Field("spawnXPosTop", &EnvironmentCarManager::spawnXPosTop)
      .Field("spawnXPosBottom", &EnvironmentCarManager::spawnXPosBottom)
      .Field("spawnTimeMinMax", &EnvironmentCarManager::spawnTimeMinMax);
}

HF_COMPONENT(EnvironmentCarManager);

}  // namespace hf
