// One frame of the engine demo scene: headless (simulation, culling and
// geometry building, no GL) and drawn with GL into a window (under Xvfb with
// Mesa's llvmpipe in CI, so the GL figure measures a software rasteriser).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>

namespace {

void BM_DemoFrameHeadless(benchmark::State& state) {
  hf::Engine engine;
  engine.GetOrCreateSystem<hf::RenderSystem>();
  engine.scenes().LoadSceneAsync("EngineDemo", hf::LoadSceneMode::Single);
  hf::Runner runner(engine);
  runner.RunSeconds(1.0);
  for (auto _ : state) runner.Step();
  const auto& s = engine.GetOrCreateSystem<hf::RenderSystem>().renderer().stats();
  state.counters["meshes"] = s.meshesDrawn;
  state.counters["dynTris"] = s.dynamicTriangles;
}
BENCHMARK(BM_DemoFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_DemoFrameGl(benchmark::State& state) {
  auto window = hf::Window::Create({.title = "bench", .vsync = false});
  if (!window) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return;
  }
  hf::Engine engine;
  auto& render = engine.GetOrCreateSystem<hf::RenderSystem>();
  if (!render.AttachWindow(*window)) {
    state.SkipWithError("no GL renderer");
    return;
  }
  engine.scenes().LoadSceneAsync("EngineDemo", hf::LoadSceneMode::Single);
  hf::Runner runner(engine);
  for (int i = 0; i < 60; ++i) {
    runner.Step();
    window->SwapBuffers();
  }
  for (auto _ : state) {
    window->PollEvents();
    runner.Step();
    glFinish();  // count the drawing, not just the submission
    window->SwapBuffers();
  }
  state.counters["drawCalls"] = render.renderer().stats().drawCalls;
}
BENCHMARK(BM_DemoFrameGl)->Unit(benchmark::kMicrosecond);

}  // namespace
