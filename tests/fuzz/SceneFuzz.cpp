// Scene and template files: any text loads as a scene (what is malformed is
// logged and left out) and unloads again without a sanitizer report or a
// runaway recursion. The input is also the template "Fuzz", so an instance of
// it includes itself; instances may name the shipped templates too, whose
// own fields and overrides are then read.
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/GameModule.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct World {
  hf::Engine engine;
  hf::Runner runner{engine};
  World() { hf::game::InitializeGame(); }
};

// Never destroyed: the engine's own statics may go first at exit.
World& TheWorld() {
  static World* world = new World;
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hf::fuzz::QuietLog();
  hf::fuzz::ScratchFolder();
  hf::fuzz::ScratchAssets();
  TheWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = TheWorld();
  hf::Json json = hf::Json::parse(hf::fuzz::AsText(data, size), nullptr,
                                  /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (json.is_discarded()) return 0;
  hf::fuzz::WriteText(hf::fuzz::ScratchAssets() / "templates/Fuzz.json",
                      hf::fuzz::AsText(data, size));
  hf::Resources::ClearCache();
  hf::Scene* scene = world.engine.scenes().CreateScene("Fuzz");
  hf::SceneFile::LoadJson(json, *scene, "scenes/Fuzz.json");
  world.engine.scenes().UnloadSceneAsync("Fuzz");
  world.runner.Step();
  return 0;
}
