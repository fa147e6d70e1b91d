#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameModule.h"

namespace hf::app {

namespace {
constexpr const char* kFirstScene = "Launcher";
}

const char* Usage() {
  return "usage: hoopfling [--headless [--seconds S]] [--scene NAME]\n"
         "  (no options)   play in a window\n"
         "  --headless     run on the virtual clock without a window or sound\n"
         "  --seconds S    game seconds to run headless (default 5)\n"
         "  --scene NAME   first scene to open (default Launcher)\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return false;
      char* end = nullptr;
      out.seconds = std::strtod(v, &end);
      if (*end || out.seconds < 0) {
        error = "--seconds needs a number of seconds";
        return false;
      }
    } else if (a == "--scene") {
      const char* v = value("--scene");
      if (!v) return false;
      out.scene = v;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

int RunHeadless(const Options& options) {
  Engine engine;
  game::InitializeGame();
  game::StartGame();
  std::string first = options.scene.empty() ? kFirstScene : options.scene;
  auto op = engine.scenes().LoadSceneAsync(first);
  Runner runner(engine);
  runner.RunSeconds(options.seconds);
  game::ShutdownGame();
  if (op->failed()) {
    HF_LOG_ERROR("The first scene \"{}\" could not be loaded", first);
    return 1;
  }
  HF_LOG_MESSAGE("Ran {} frames ({:.2f} s of game time) headless", Time::FrameCount(), Time::Now());
  return 0;
}

int RunWindow(const Options& options) {
  std::fprintf(stderr,
               "hoopfling: the window is not built yet; run `hoopfling --headless` to run the game "
               "without one.\n");
  return 1;
}

}  // namespace hf::app
