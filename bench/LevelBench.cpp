// Full shots simulated per second on the headless shot command's code path
// (scene load, scripted drag, flight until the shot is decided), over a set
// of drags: one iteration plays the whole set, so items_per_second is shots
// per second. Two sets: the demo level's fixed drags, and the winning drags
// stored for the shipped challenge levels (one per star value and level,
// config/LevelShots.json). Repeated five times; read the median row.
// The same run also times the physics phase of those shots (PhaseClock):
// bound_shots_per_second is what the shots would reach if nothing but the
// rigid-body worlds ran, and to_bound is the share of that bound reached.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/internal/PhaseClock.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/level/ChallengeConfig.h"
#include "game/level/LevelShots.h"

namespace hf {

namespace {
void UseScratchDataDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "hoopfling-bench-levels";
    std::filesystem::create_directories(d);
    setenv("HOOPFLING_DATA_DIR", d.c_str(), 1);
    return d;
  }();
  (void)dir;
}

void PlaySet(benchmark::State& state, const std::vector<ShotOptions>& shots) {
  if (shots.empty()) {
    state.SkipWithError("no shots to play");
    return;
  }
  int64_t steps = 0;
  const double physicsBefore = PhaseClock::PhysicsSeconds();
  for (auto _ : state) {
    for (const ShotOptions& o : shots) {
      ShotResult r = ShotSimulator::Run(o);
      if (!r.loaded) {
        state.SkipWithError("a scene did not load");
        return;
      }
      steps += r.steps;
      benchmark::DoNotOptimize(r);
    }
  }
  const double physics = PhaseClock::PhysicsSeconds() - physicsBefore;
  const double played = double(state.iterations()) * double(shots.size());
  state.SetItemsProcessed(state.iterations() * int64_t(shots.size()));
  state.counters["bound_shots_per_second"] = physics > 0 ? played / physics : 0;
  // Shots per second over the bound is the physics phase's share of the time.
  state.counters["to_bound"] = benchmark::Counter(physics, benchmark::Counter::kIsRate);
  state.counters["steps/shot"] =
      benchmark::Counter(double(steps) / double(shots.size()), benchmark::Counter::kAvgIterations);
}
}  // namespace

static void BM_ShotSetFlightDemo(benchmark::State& state) {
  UseScratchDataDir();
  std::vector<ShotOptions> shots;
  for (Vec2 d : {Vec2{-200, -120}, Vec2{-250, -150}, Vec2{-300, -200}, Vec2{0, 0}, Vec2{-100, -300},
                 Vec2{-260, -220}, Vec2{-150, -60}, Vec2{-320, -120}}) {
    ShotOptions o;
    o.scene = "FlightDemo";
    o.drag = d;
    o.seconds = 10;
    shots.push_back(o);
  }
  PlaySet(state, shots);
}
BENCHMARK(BM_ShotSetFlightDemo)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

static void BM_ShotSetChallengeLevels(benchmark::State& state) {
  UseScratchDataDir();
  std::vector<ShotOptions> shots;
  auto config = Resources::LoadConfig<ChallengeConfig>();
  if (auto stored = LevelShots::Load(); stored && config)
    for (const ChallengeConfig::Challenge& c : config->Challenges()) {
      const LevelShots::Level* level = stored->Find(c.scene);  // not the demonstration levels
      if (!level) continue;
      for (const LevelShots::Shot& s : level->shots) {
        ShotOptions o;
        o.scene = level->scene;
        o.drag = s.drag;
        o.seconds = 10;
        shots.push_back(o);
      }
    }
  PlaySet(state, shots);
}
BENCHMARK(BM_ShotSetChallengeLevels)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

}  // namespace hf
