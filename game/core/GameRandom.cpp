/*
 * Draws random numbers from one shared Mersenne Twister and counts the raw numbers taken, so that
 * a seed and a count describe any position. Value also keeps the state from before each frame's
 * first draw, for AtFrameStart.
 */
#include "game/core/GameRandom.h"

#include <chrono>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace hf {

namespace {
constexpr uint32_t kFirstSeed = 12345u;

struct Source {
  std::mt19937 engine{kFirstSeed};
  GameRandom::State state{kFirstSeed, 0};
  GameRandom::State frameStart{kFirstSeed, 0};
  int64_t lastDrawFrame = -1;
};

int64_t FrameNow() {
  return Engine::TryGet() ? Time::FrameCount() : -1;
}

Source& S() {
  static Source s;
  return s;
}

// The generator as the distribution sees it, counting every raw number taken.
struct Counting {
  using result_type = std::mt19937::result_type;
  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  result_type operator()() {
    // The distribution may reject a raw number and take another, so counting calls to Value would
    // not be enough for Restore.
    ++S().state.draws;
    return S().engine();
  }
};
}  // namespace

void GameRandom::Seed(uint32_t seed) {
  S().engine.seed(seed);
  S().state = {seed, 0};
  S().lastDrawFrame = -1;
}

namespace {
bool fixedRuns = false;
uint32_t nextRun = 0;
}  // namespace

void GameRandom::FixRunSeeds(uint32_t first) {
  fixedRuns = true;
  nextRun = first;
}

void GameRandom::UnfixRunSeeds() {
  fixedRuns = false;
}

uint32_t GameRandom::NextRunSeed() {
  if (fixedRuns) return nextRun++;
  auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return uint32_t(uint64_t(ticks) ^ (uint64_t(ticks) >> 32));
}

float GameRandom::Value() {
  // 2^24 + 1 evenly spaced values from 0 to 1 inclusive.
  constexpr uint32_t kSteps = 1u << 24;
  Source& s = S();
  // If the count is 4 when a frame's first draw comes, frameStart keeps 4 however many draws
  // follow in that frame.
  if (int64_t f = FrameNow(); f != s.lastDrawFrame) {
    s.frameStart = s.state;
    s.lastDrawFrame = f;
  }
  Counting g;
  uint32_t n = std::uniform_int_distribution<uint32_t>(0, kSteps)(g);
  // A float holds every integer up to 2^24 exactly, so 2^23 gives 0.5 and 2^24 gives 1.
  return float(n) / float(kSteps);
}

GameRandom::State GameRandom::Current() {
  return S().state;
}

GameRandom::State GameRandom::AtFrameStart() {
  const Source& s = S();
  return s.lastDrawFrame == FrameNow() ? s.frameStart : s.state;
}

void GameRandom::Restore(const State& state) {
  Seed(state.seed);
  // discard bypasses Counting and Seed has zeroed the count, so it is set by hand afterwards.
  S().engine.discard(state.draws);
  S().state.draws = state.draws;
}

}  // namespace hf
