/*
 * Times the rotation of a vector by a quaternion.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Math.h"

static void BM_QuatRotate(benchmark::State& state) {
  hf::Quat q = hf::Quat::Euler(10, 20, 30);
  hf::Vec3 v{1, 2, 3};
  for (auto _ : state) {
    // Each result feeds the next rotation, so this measures latency, not throughput.
    v = q * v;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_QuatRotate);
