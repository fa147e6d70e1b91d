// GameRandom: the random numbers of play (hoop placement, pick-ups), from one
// generator per process. Seed() restarts it; the headless shot command and
// tests seed it so that a level gives the same answer every run.
#pragma once

#include <cstdint>

namespace hf {

class GameRandom {
 public:
  static void Seed(uint32_t seed);
  /// Uniform in 0..1, both ends included.
  static float Value();
};

}  // namespace hf
