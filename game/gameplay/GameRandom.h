// GameRandom: the random numbers of play (hoop placement, pick-ups, the
// endless course), from one generator per process. Seed() restarts it; the
// headless shot command and tests seed it so that a level gives the same
// answer every run. Each endless run restarts it with its own seed
// (NextRunSeed): from the clock, so runs differ, unless FixRunSeeds() gave a
// first seed (the command line's --seed, tests), from which the runs count
// up, so a session of runs repeats exactly.
#pragma once

#include <cstdint>

namespace hf {

class GameRandom {
 public:
  static void Seed(uint32_t seed);
  /// Uniform in 0..1, both ends included.
  static float Value();
  /// Runs from now on take `first`, `first` + 1, ... as their seeds.
  static void FixRunSeeds(uint32_t first);
  /// Back to seeds from the clock.
  static void UnfixRunSeeds();
  /// The seed for a new endless run.
  static uint32_t NextRunSeed();
};

}  // namespace hf
