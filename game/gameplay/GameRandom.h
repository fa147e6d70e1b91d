// GameRandom: the random numbers of play (hoop placement, pick-ups), from one
// generator per process. Seed() restarts it; the headless shot command and
// tests seed it so that a level gives the same answer every run. Current()
// and Restore() name a point of the sequence in a few bytes (the seed and how
// many raw numbers were drawn since), so a recorded shot can start a level
// from the same point.
#pragma once

#include <cstdint>

namespace hf {

class GameRandom {
 public:
  struct State {
    uint32_t seed = 0;
    uint64_t draws = 0;
  };
  static void Seed(uint32_t seed);
  /// Uniform in 0..1, both ends included.
  static float Value();
  static State Current();
  /// The state as it was when the current frame began (before any number
  /// drawn in it): what a level loaded in this frame started from.
  static State AtFrameStart();
  /// Seeds with state.seed and skips state.draws raw numbers.
  static void Restore(const State& state);
};

}  // namespace hf
