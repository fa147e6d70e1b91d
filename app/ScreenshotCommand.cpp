/*
 * Runs the game for a fixed number of virtual frames in a real window and saves the last one. Run
 * sets up window, engine, game and optional scripted input, queues the scenes, and then repeats
 * poll, step, open due screens and swap until the frame count is reached.
 */
#include "app/ScreenshotCommand.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/GameModule.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/UIManager.h"

namespace hf {

int ScreenshotCommand::Run(const ScreenshotOptions& o) {
  WindowSettings ws;
  ws.width = o.width;
  ws.height = o.height;
  ws.vsync = false;  // frames are virtual; no need to wait for the display
  ws.resizable = false;
  auto window = Window::Create(ws);
  HF_FAIL_IF_V(!window, 1,
               "--screenshot needs a display (try xvfb-run -a -s \"-screen 0 {}x{}x24\")", o.width,
               o.height);
  Engine engine;
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  if (!render.AttachWindow(*window)) return 1;
  game::InitializeGame();
  game::StartGame();
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  input.SetScreenSize(o.width, o.height);
  if (!o.script.empty()) {
    auto script = ScriptedInput::LoadFile(o.script);
    if (!script) return 1;  // the loader said why
    input.Play(std::move(script));
  }
  // "Level,Environment": the first scene alone, the others added to it, as
  // the game loads a level.
  std::vector<std::string> names;
  // "Level,Environment" has its comma at 5: the first round takes "Level" and moves at to 6, the
  // second finds no comma, takes the rest and ends the loop. There is always at least one name, so
  // names[0] below is valid.
  for (size_t at = 0;;) {
    size_t comma = o.scene.find(',', at);
    names.push_back(
        o.scene.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  auto load = engine.scenes().LoadSceneAsync(names[0], LoadSceneMode::Single);
  for (size_t k = 1; k < names.size(); ++k)
    engine.scenes().LoadSceneAsync(names[k], LoadSceneMode::Additive);
  Runner runner(engine);
  // Rounds up to whole frames, at least one so that there is a picture to save. At 60 frames a
  // second 5 s give 300; the 1e-9 keeps a tiny rounding error above 300 from adding another frame.
  int frames = std::max(1, int(std::ceil(o.seconds / runner.frameSeconds() - 1e-9)));
  Image shot;
  for (int i = 0; i < frames; ++i) {
    window->PollEvents();
    runner.Step();
    HF_FAIL_IF_V(i == 0 && load->failed(), 1, "--screenshot: scene '{}' did not load", o.scene);
    // "NAME" opens in the frame the scene has loaded, "NAME@S" once S seconds have run.
    for (const std::string& entry : o.open) {
      size_t at = entry.find('@');
      double when = at == std::string::npos ? 0.0 : std::atof(entry.c_str() + at + 1);
      // The same rounding as for the run length, so "NAME@2" falls due at i = 120 and a plain
      // "NAME" at i = 0. Each entry matches one frame only and so opens once.
      int frame = int(std::ceil(when / runner.frameSeconds() - 1e-9));
      if (frame == i) ServiceLocator::Locate<UIManager>().Open(entry.substr(0, at), false);
    }
    // Read before the swap, after which the back buffer need not hold this frame any more.
    if (i + 1 == frames && !render.ReadPixels(shot)) return 1;
    window->SwapBuffers();
  }
  if (!shot.WritePng(o.file)) return 1;
  HF_LOG_MESSAGE("wrote {} ({}x{}, scene {}, {} frames)", o.file, shot.width(), shot.height(),
                 o.scene, frames);
  return 0;
}

}  // namespace hf
