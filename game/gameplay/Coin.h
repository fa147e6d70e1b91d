// Coin: a pick-up worth coinValue coins. The first collider of any kind to
// enter its trigger (only the first counts, even when two bodies of the
// ragdoll reach it in one physics step) adds coinValue to the player's
// coins, plays the `particle` effect at the coin's position with its sound
// at the "SFXVolume" setting (0 when never stored), and destroys the coin.
// The effect is copied when the coin starts (see CourseEffect), so a pick-up
// in flight builds nothing.
// A coin is collected once per scene load: a retry reloads the level and
// brings it back. The time-freeze powerup does not touch coins.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/level/CourseEffect.h"

namespace hf {

template <class T>
class TypeBuilder;
class Collider;

class Coin : public Component {
 public:
  std::string particle;  ///< template of the pick-up effect, with a sound source
  int32_t coinValue = 100;

  bool collected() const { return collected_; }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  static void Describe(TypeBuilder<Coin>& t);

 private:
  bool collected_ = false;
  CourseEffect effect_;
};

}  // namespace hf
