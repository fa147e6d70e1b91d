// Full shots simulated per second, on the headless shot command's code path
// (scene load, scripted drag, flight until the shot is decided or 10 s pass),
// one benchmark per drag of a fixed set over the demo level. Run with
// --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/gameplay/ShotSimulator.h"

namespace hf {

namespace {
const Vec2 kDrags[] = {{-200, -120}, {-250, -150}, {-300, -200}, {0, 0},
                       {-100, -300}, {-260, -220}, {-150, -60},  {-320, -120}};

void UseScratchDataDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "hoopfling-bench-flight";
    std::filesystem::create_directories(d);
    setenv("HOOPFLING_DATA_DIR", d.c_str(), 1);
    return d;
  }();
  (void)dir;
}
}  // namespace

static void BM_FullShot(benchmark::State& state) {
  UseScratchDataDir();
  ShotOptions o;
  o.scene = "FlightDemo";
  o.drag = kDrags[state.range(0)];
  o.seconds = 10;
  int64_t steps = 0;
  for (auto _ : state) {
    ShotResult r = ShotSimulator::Run(o);
    if (!r.loaded) {
      state.SkipWithError("FlightDemo did not load");
      return;
    }
    steps = r.steps;
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["steps"] = double(steps);
  state.SetLabel("shots");
}
BENCHMARK(BM_FullShot)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace hf
