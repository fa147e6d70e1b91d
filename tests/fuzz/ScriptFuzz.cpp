// Scripted input (the screenshot tool's --script files): any JSON reads as a
// script or is refused with a log line, and a script read plays out on an
// input system without a sanitizer report.
#include "engine/assets/Json.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Never destroyed: the engine's own statics may go first at exit.
hf::Engine& TheEngine() {
  static hf::Engine* engine = new hf::Engine;
  return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hf::fuzz::QuietLog();
  TheEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hf::Json json = hf::Json::parse(hf::fuzz::AsText(data, size), nullptr,
                                  /*allow_exceptions=*/false);
  if (json.is_discarded()) return 0;
  auto script = hf::ScriptedInput::FromJson(json, "fuzz");
  if (!script) return 0;
  hf::InputSystem& input = TheEngine().GetOrCreateSystem<hf::InputSystem>();
  input.SetScreenSize(1280, 720);
  input.Play(script);
  for (double t : {0.0, 0.5, 1.0, 5.0, 60.0}) script->PlayUntil(t, input);
  return 0;
}
