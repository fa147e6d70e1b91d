// PowerupPickup: a powerup lying in a course. On creation a coin toss hides
// it for this run of the level; otherwise the first trigger entry on it,
// whatever entered, gives the player one powerupType, plays the `particle`
// template at its position (copied when the pick-up starts, see
// CourseEffect) and destroys the pick-up.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/core/PowerupType.h"
#include "game/level/CourseEffect.h"

namespace hf {

template <class T>
class TypeBuilder;
class PowerupPickup : public Component {
 public:
  std::string particle;  ///< template of the pick-up effect
  PowerupType powerupType = PowerupType::Trajectory;
  /// Off in fixtures that need the pick-up every time.
  bool randomlyHidden = true;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(TypeBuilder<PowerupPickup>& t);

 private:
  bool taken_ = false;
  CourseEffect effect_;
};

}  // namespace hf
