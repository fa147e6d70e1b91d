// GameRandom: the random numbers of play (hoop placement, pick-ups, the
// endless course), from one generator per process. Seed() restarts it; the
// headless shot command and tests seed it so that a level gives the same
// answer every run. Each endless run restarts it with its own seed
// (NextRunSeed): from the clock, so runs differ, unless FixRunSeeds() gave a
// first seed (the command line's --seed, tests), from which the runs count
// up, so a session of runs repeats exactly. Current() and Restore() name a
// point of the sequence in a few bytes (the seed and how many raw numbers
// were drawn since), so a recorded shot can start a level from that point.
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
  /// Runs from now on take `first`, `first` + 1, ... as their seeds.
  static void FixRunSeeds(uint32_t first);
  /// Back to seeds from the clock.
  static void UnfixRunSeeds();
  /// The seed for a new endless run.
  static uint32_t NextRunSeed();
  static State Current();
  /// The state as it was when the current frame began (before any number
  /// drawn in it): what a level loaded in this frame started from.
  static State AtFrameStart();
  /// Seeds with state.seed and skips state.draws raw numbers.
  static void Restore(const State& state);
};

}  // namespace hf
