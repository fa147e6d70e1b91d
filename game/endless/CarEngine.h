// CarEngine: one car of the endless scenery's traffic. While `isAlive` it
// drives straight along z towards its target's z (its own x and y kept), at
// most `speed` metres per second of scaled time, never past the goal; within
// 0.5 m of the goal it stops and waits, visible, until it is started again.
// It turns only when the car manager places it.
#pragma once

#include <cstdint>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hf {

class GameObject;

class CarEngine : public Component {
 public:
  enum class Lane : int32_t { Top = 0, Bottom = 1 };

  float speed = 8;
  bool isAlive = false;
  Lane currentLane = Lane::Top;
  Handle<GameObject> target;

  void StartEngine(GameObject* goal);
  void ChangeTarget(GameObject* goal);

  void Update() override;
  static void Describe(TypeBuilder<CarEngine>& t);
};

}  // namespace hf
