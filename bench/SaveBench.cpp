// Loading the player's save file as it grows: a hostile or very old save of
// hundreds of thousands of entries must load in time linear in its size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf {

// A save of `n` owned skins, `n` completed levels and `n` tutorials seen.
static std::string MakeSave(int n) {
  std::string ids, levels;
  for (int i = 0; i < n; ++i) {
    if (i) ids += ',', levels += ',';
    ids += std::to_string(i);
    levels += R"({"levelIndex":)" + std::to_string(i) + R"(,"starsAcquired":3})";
  }
  return R"({"coins":{"value":5},"serializedChallenges":[)" + levels + R"(],"skins":[)" + ids +
         R"(],"trails":[0],"tutorialsSeen":[)" + ids + "]}";
}

static void BM_LoadBigSave(benchmark::State& state) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "hoopfling-bench-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  setenv("HOOPFLING_DATA_DIR", dir.c_str(), 1);
  const std::string text = MakeSave(static_cast<int>(state.range(0)));
  Log::SetStderrEnabled(false);
  MainThreadDispatcher::Main().Pump();
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(dir / Player::SAVE_FILE, std::ios::binary | std::ios::trunc) << text;
    auto run = std::make_unique<Engine>();
    state.ResumeTiming();
    ServiceLocator::Locate<Player>();
    state.PauseTiming();
    run.reset();  // the record writes what it owes as its run ends
    MainThreadDispatcher::Main().Pump();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  Log::SetStderrEnabled(true);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadBigSave)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace hf
