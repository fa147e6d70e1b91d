// Frame times of the real game in a window (under Xvfb with Mesa's llvmpipe
// here and in CI, so the drawing is a software rasteriser): the idle main
// menu and a challenge level in flight, a few hundred frames each on the
// virtual clock. Each frame is polled, stepped, finished on the GPU side
// (glFinish) and swapped, as the window loop does; the counters are the
// median and 99th percentile of the frames' wall time and the main thread's
// CPU time per frame, in milliseconds, and the draw calls of the last frame
// with the meshes it drew and how many of those went through static batches.
// HF_BENCH_FRAME_TRACE=1 prints every counted frame to stderr: its wall time,
// the main thread's CPU time, and the wall time of the step (game and draw
// submission), of glFinish and of the swap, to find what makes a slow frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/GameModule.h"
#include "game/core/GameRandom.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {
namespace {

constexpr int kFrames = 300;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void UseScratchDataDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / "hoopfling-bench-window";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    setenv("HOOPFLING_DATA_DIR", d.c_str(), 1);
    return d;
  }();
  (void)dir;
}

// `level` empty: the game from its first scene, left on the main menu.
void Frames(benchmark::State& state, const char* level) {
  auto window = Window::Create({.title = "bench", .vsync = false});
  if (!window) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return;
  }
  UseScratchDataDir();
  Log::SetStderrEnabled(false);
  GameRandom::Seed(1);
  Engine engine;
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  if (!render.AttachWindow(*window)) {
    state.SkipWithError("no GL renderer");
    return;
  }
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  const Vec2 size = render.screenSize();
  input.SetScreenSize(int(size.x), int(size.y));
  game::InitializeGame();
  game::StartGame();
  engine.scenes().LoadSceneAsync(level ? level : "Launcher", LoadSceneMode::Single);
  Runner runner(engine);
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  const bool trace = std::getenv("HF_BENCH_FRAME_TRACE") != nullptr;
  int traced = -1;  // counted frames so far; -1 before the counted pass
  auto frame = [&] {
    const auto t0 = Clock::now();
    const double c0 = ThreadCpuSeconds();
    window->PollEvents();
    runner.Step();
    const auto t1 = Clock::now();
    const double c1 = ThreadCpuSeconds();
    glFinish();  // count the drawing, not just the submission
    const auto t2 = Clock::now();
    window->SwapBuffers();
    if (trace && traced >= 0) {
      const auto t3 = Clock::now();
      const double c3 = ThreadCpuSeconds();
      std::fprintf(stderr,
                   "frame %3d wall %6.2f cpu %5.2f step %5.2f (cpu %5.2f) finish %5.2f swap %5.2f "
                   "(cpu after step %5.2f)\n",
                   traced++, ms(t0, t3), (c3 - c0) * 1000, ms(t0, t1), (c1 - c0) * 1000, ms(t1, t2),
                   ms(t2, t3), (c3 - c1) * 1000);
    }
  };
  for (int i = 0; i < 240; ++i) frame();  // loaded, opening animations over
  if (level) {
    Ragdoll* r = Ragdoll::Find();
    if (!r) {
      state.SkipWithError("the level has no ragdoll");
      return;
    }
    Handle<Ragdoll> ragdoll = r;
    const Vec3 anchor = r->AnchorPoint();
    auto script = std::make_shared<ScriptedInput>();
    script->Drag(Runner::kDefaultFrame, {anchor.x, anchor.y},
                 Vec2{anchor.x, anchor.y} + Vec2{-120, -170}, 0.25);
    input.Play(script);
    for (int i = 0; i < 120 && !(ragdoll && ragdoll->hasLaunched); ++i) frame();
  }
  std::vector<double> wall;
  double cpu = 0;
  for (auto _ : state) {
    wall.clear();
    traced = 0;
    const double cpuStart = ThreadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      frame();
      wall.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
    cpu = (ThreadCpuSeconds() - cpuStart) * 1000 / kFrames;
  }
  std::sort(wall.begin(), wall.end());
  state.counters["median_ms"] = wall[wall.size() / 2];
  state.counters["p99_ms"] = wall[std::min(wall.size() - 1, wall.size() * 99 / 100)];
  state.counters["cpu_ms"] = cpu;
  state.counters["draw_calls"] = render.renderer().stats().drawCalls;
  state.counters["meshes"] = render.renderer().stats().meshesDrawn;
  state.counters["batched_meshes"] = render.staticBatcher().memberCount();
  state.counters["mesh_triangles"] = render.renderer().stats().meshTriangles;
  state.counters["ui_triangles"] = render.renderer().stats().uiTriangles;
  state.counters["dynamic_triangles"] = render.renderer().stats().dynamicTriangles;
  Log::SetStderrEnabled(true);
}

void BM_WindowFrameMenu(benchmark::State& state) {
  Frames(state, nullptr);
}
void BM_WindowFrameLevelFlight(benchmark::State& state) {
  Frames(state, "Challenge01");
}
// One pass of kFrames frames: a level's flight is over after a few hundred.
BENCHMARK(BM_WindowFrameMenu)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WindowFrameLevelFlight)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace hf
