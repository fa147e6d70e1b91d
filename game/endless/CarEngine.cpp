/*
 * Drives the car in a straight line, one frame-sized step at a time. The goal is a handle resolved
 * anew in each update, so it can be swapped or moved while the car is under way; a car whose goal
 * is gone stands still but stays alive.
 */
#include "game/endless/CarEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hf {

void CarEngine::StartEngine(GameObject* goal) {
  isAlive = true;
  target = goal;
}

void CarEngine::ChangeTarget(GameObject* goal) {
  target = goal;
}

void CarEngine::Update() {
  GameObject* goal = target.Get();
  if (!isAlive || !goal) return;
  Vec3 at = transform().position();
  Vec3 to{at.x, at.y, goal->transform().position().z};
  Vec3 gap = to - at;
  float step = speed * float(Time::DeltaTime());
  float length = gap.Length();
  // At speed 8 a 0.02 s frame allows 0.16 m. A zero gap takes the first branch, so the division
  // never sees a zero length.
  at = length <= step ? to : at + gap * (step / length);
  transform().SetPosition(at);
  if ((to - at).Length() < 0.5f) isAlive = false;
}

void CarEngine::Describe(TypeBuilder<CarEngine>& t) {
  t.Field("speed", &CarEngine::speed)
      .Field("isAlive", &CarEngine::isAlive)
      .Field("currentLane", &CarEngine::currentLane)
      .Field("target", &CarEngine::target);
}

HF_COMPONENT(CarEngine);

}  // namespace hf
