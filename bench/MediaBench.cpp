// Costs of the animation and audio work in a headless frame.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"

namespace {

void BM_CurveEvaluate(benchmark::State& state) {
  hf::AnimationCurve curve({{0, 0, 0, 0}, {0.3f, 1, 2, 2}, {0.7f, 0.5f, -1, -1}, {1, 1, 0, 0}});
  float t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.Evaluate(t));
    t += 0.001f;
    if (t > 1) t = 0;
  }
}
BENCHMARK(BM_CurveEvaluate);

// One frame of N objects, each with an animator posing itself and a child
// from a looping clip (position, rotation, scale and an event per loop), and
// a sound source playing.
void BM_AnimatorFrame(benchmark::State& state) {
  hf::Engine engine;
  hf::Runner runner(engine);
  auto ctrl = hf::AnimatorController::FromJson(hf::Json::parse(R"({
      "clips": {"Bob": {"length": 1, "loop": true, "tracks": [
        {"property": "position.y", "curve": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]},
        {"property": "rotation.z", "curve": [[0, 0, 360, 360], [1, 360, 360, 360]]},
        {"path": "Child", "property": "scale.x", "curve": [[0, 1], [1, 2]]}],
        "events": [{"time": 0.5, "function": "UnPause"}]}},
      "states": [{"name": "Bob", "clip": "Bob"}]})"),
                                               "bench", "bench");
  auto clip = hf::AudioClip::Silent("hum", 1000);
  for (int i = 0; i < state.range(0); ++i) {
    hf::GameObject* go = hf::GameObject::Create("Bobber");
    hf::GameObject::Create("Child")->transform().SetParent(&go->transform());
    go->AddComponent<hf::Animator>()->SetController(ctrl);
    auto* source = go->AddComponent<hf::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
  }
  runner.RunFrames(2);
  for (auto _ : state) runner.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
