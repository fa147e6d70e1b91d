// Heap allocations of steady headless frames on the game's own path (the
// whole game started, a level loaded, the pointer scripted as a player would
// drag): in flight in a challenge level, on its result screen, and in flight
// in an endless run. Both operator new and Bullet's allocator count; a
// steady frame should allocate nothing it did not allocate in the frame
// before. The timed loop runs more frames of the same state. Set
// HF_BENCH_TRACE_ALLOCS=1 to print the call stack of each counted allocation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/rx/MessageBroker.h"
#include "game/GameModule.h"
#include "game/core/GameRandom.h"
#include "game/core/ServiceLocator.h"
#include "game/devtools/KnownShots.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/Level.h"

namespace hf {
namespace {

// A flight lasts about two seconds before the ball meets a hoop: half a
// second of it is counted; the result screen is counted for two seconds.
constexpr int kFlightFrames = 30;
constexpr int kScreenFrames = 120;

void UseScratchDataDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "hoopfling-bench-steady";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    setenv("HOOPFLING_DATA_DIR", d.c_str(), 1);
    return d;
  }();
  (void)dir;
}

enum class Phase { Flight, ResultScreen };

// One game, started and shot the way the shot command does it, left in the
// phase asked for.
struct Game {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Runner> runner;
  Handle<Ragdoll> ragdoll;
  bool ok = false;

  Game(const char* scene, Level::Mode mode, Vec2 drag, Phase phase) {
    UseScratchDataDir();
    GameRandom::Seed(1);
    engine = std::make_unique<Engine>();
    game::InitializeGame();
    game::StartGame();
    ServiceLocator::Locate<Level>().mode = mode;
    auto& input = engine->GetOrCreateSystem<InputSystem>();
    input.SetScreenSize(1280, 720);
    auto load = engine->scenes().LoadSceneAsync(scene, LoadSceneMode::Single);
    runner = std::make_unique<Runner>(*engine);
    runner->RunFrames(90);  // loaded, started, endless rules on
    Ragdoll* r = load->failed() ? nullptr : Ragdoll::Find();
    if (!r) return;
    ragdoll = r;
    Vec3 anchor = r->AnchorPoint();
    Vec2 from{anchor.x, anchor.y};
    auto script = std::make_shared<ScriptedInput>();
    script->Drag(Runner::kDefaultFrame, from, from + drag, 0.25);
    input.Play(script);
    if (!runner->RunUntil([&] { return ragdoll && ragdoll->hasLaunched; }, 120)) return;
    if (phase == Phase::Flight) {
      runner->RunFrames(10);  // into the flight, past the launch's one-off work
    } else {
      bool entered = false;
      Disposable d = MessageBroker::Default().Receive<Ball::Event::EnteredHoop>().Subscribe(
          [&](const Ball::Event::EnteredHoop&) { entered = true; });
      if (!runner->RunUntil([&] { return entered; }, 600)) return;
      runner->RunFrames(60 * 10);  // the result screen opened, its entrance and ad loads over
    }
    ok = true;
  }
};

void Measure(benchmark::State& state, const char* scene, Level::Mode mode, Vec2 drag, Phase phase) {
  Log::SetStderrEnabled(false);
  Game g(scene, mode, drag, phase);
  if (!g.ok) {
    Log::SetStderrEnabled(true);
    state.SkipWithError("the scene did not reach the phase to measure");
    return;
  }
  const int frames = phase == Phase::Flight ? kFlightFrames : kScreenFrames;
  const int64_t steps = Time::StepCount();
  const uint64_t news = bench::AllocationCounter().load();
  const uint64_t bullet = bench::BulletAllocationCounter().load();
  bench::TraceAllocations(true);
  g.runner->RunFrames(frames);
  bench::TraceAllocations(false);
  const double perFrame = 1.0 / frames;
  state.counters["new_per_frame"] = double(bench::AllocationCounter().load() - news) * perFrame;
  state.counters["bullet_allocs_per_frame"] =
      double(bench::BulletAllocationCounter().load() - bullet) * perFrame;
  state.counters["steps_per_frame"] = double(Time::StepCount() - steps) * perFrame;
  for (auto _ : state) g.runner->RunFrames(1);
  Log::SetStderrEnabled(true);
}

void BM_SteadyFrameChallengeFlight(benchmark::State& state) {
  Measure(state, "Challenge01", Level::Mode::Challenge, {-120, -170}, Phase::Flight);
}
void BM_SteadyFrameChallengeResult(benchmark::State& state) {
  Measure(state, "Challenge01", Level::Mode::Challenge, {-120, -170}, Phase::ResultScreen);
}
void BM_SteadyFrameEndlessFlight(benchmark::State& state) {
  Measure(state, "Endless", Level::Mode::Endless, KnownShots::kFirstEndlessHoop, Phase::Flight);
}
// Each run is one game; its frames are cheap, so a fixed count keeps the state steady.
BENCHMARK(BM_SteadyFrameChallengeFlight)->Unit(benchmark::kMicrosecond)->Iterations(30);
BENCHMARK(BM_SteadyFrameChallengeResult)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_SteadyFrameEndlessFlight)->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace
}  // namespace hf
