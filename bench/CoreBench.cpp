// Engine core costs: one frame of many objects, and loading a scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace hf {

class BenchSpinner : public Component {
 public:
  float speed = 1;
  float angle = 0;
  int steps = 0;
  void FixedUpdate() override { ++steps; }
  void Update() override { angle += speed; }
  static void Describe(TypeBuilder<BenchSpinner>& t) { t.Field("speed", &BenchSpinner::speed); }
};
HF_COMPONENT(BenchSpinner);

// 1,000 objects with per-frame and per-step callbacks; frames of 0.02 s, so
// each frame runs exactly one physics step.
static void BM_Frame1000Objects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<BenchSpinner>();
  Runner runner(engine, 0.02);
  runner.RunFrames(2);
  for (auto _ : state) runner.Step();
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

static Json MakeScene(int objects) {
  Json list = Json::array();
  for (int i = 0; i < objects; ++i) {
    Json o = {{"name", "Object" + std::to_string(i)},
              {"position", {i * 0.5, 1.0, 2.0}},
              {"rotation", {0, 90, 0}},
              {"components", Json::array({{{"type", "BenchSpinner"}, {"speed", 2.5}}})}};
    if (i % 5 == 0) o["children"] = Json::array({{{"name", "Child"}, {"position", {0, 1, 0}}}});
    list.push_back(o);
  }
  return Json{{"objects", list}};
}

// Parsing a 500-object scene file from text and building its objects.
static void BM_LoadScene500(benchmark::State& state) {
  std::string text = MakeScene(500).dump();
  Engine engine;
  for (auto _ : state) {
    Json j = Json::parse(text);
    Scene* scene = engine.scenes().CreateScene("Bench");
    SceneFile::LoadJson(j, *scene, "bench.json");
    state.PauseTiming();
    engine.scenes().UnloadSceneAsync("Bench");
    engine.Frame(0.0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMillisecond);

}  // namespace hf
