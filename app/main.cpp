// hoopfling: opens the game in a window, or runs one of the tool commands.
//   hoopfling [--scene NAME]
//   hoopfling --screenshot FILE [--scene NAME] [--seconds S] [--script FILE]
//             [--size WIDTHxHEIGHT]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/ScreenshotCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace {

void Usage() {
  std::fputs(
      "usage: hoopfling [--scene NAME]\n"
      "       hoopfling --screenshot FILE [--scene NAME] [--seconds S] [--script FILE]\n"
      "                 [--size WIDTHxHEIGHT]\n",
      stderr);
}

// The interactive loop on the real clock. While the window is unfocused or
// minimised no frames run, and the time spent away is not handed to the
// engine, so physics does not try to catch up when the player comes back.
int RunWindow(const std::string& scene) {
  auto window = hf::Window::Create();
  if (!window) {
    std::fputs(
        "hoopfling: no display; the headless commands (--screenshot under xvfb-run) still work\n",
        stderr);
    return 1;
  }
  hf::Engine engine;
  auto& render = engine.GetOrCreateSystem<hf::RenderSystem>();
  if (!render.AttachWindow(*window)) return 1;
  engine.scenes().LoadSceneAsync(scene, hf::LoadSceneMode::Single);
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool wasSuspended = false;
  while (!window->closeRequested()) {
    window->PollEvents();
    if (window->suspended()) {
      wasSuspended = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (wasSuspended) dt = 1.0 / 60.0;  // the first frame back counts as one frame, not the gap
    wasSuspended = false;
    engine.Frame(dt);
    window->SwapBuffers();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  hf::ScreenshotOptions shot;
  bool screenshot = false;
  std::string scene = "EngineDemo";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "hoopfling: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--screenshot") {
      screenshot = true;
      shot.file = value();
    } else if (a == "--scene") {
      scene = value();
    } else if (a == "--seconds") {
      shot.seconds = std::atof(value());
    } else if (a == "--script") {
      shot.script = value();
    } else if (a == "--size") {
      if (std::sscanf(value(), "%dx%d", &shot.width, &shot.height) != 2 || shot.width <= 0 ||
          shot.height <= 0) {
        std::fputs("hoopfling: --size takes WIDTHxHEIGHT, for example 1280x720\n", stderr);
        return 2;
      }
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "hoopfling: unknown option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  if (screenshot) {
    shot.scene = scene;
    return hf::ScreenshotCommand::Run(shot);
  }
  return RunWindow(scene);
}
