/*
 * Keeps one generator for Value and, apart from it, a counter or the clock for run seeds;
 * NextRunSeed only returns a seed, which takes effect once passed to Seed.
 */
#include "game/gameplay/GameRandom.h"

#include <chrono>
#include <random>

namespace hf {

namespace {
std::mt19937& Generator() {
  static std::mt19937 g(12345u);
  return g;
}
}  // namespace

void GameRandom::Seed(uint32_t seed) {
  Generator().seed(seed);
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
  // Folds the high half into the low one, so the cast to 32 bits still reflects both.
  return uint32_t(uint64_t(ticks) ^ (uint64_t(ticks) >> 32));
}

float GameRandom::Value() {
  // 2^24 + 1 evenly spaced values from 0 to 1 inclusive.
  constexpr uint32_t kSteps = 1u << 24;
  uint32_t n = std::uniform_int_distribution<uint32_t>(0, kSteps)(Generator());
  return float(n) / float(kSteps);
}

}  // namespace hf
