/*
 * Turns the command line into an Options record and runs the game from it in one of three ways.
 * ParseOptions fills the record and refuses combinations that make no sense, so the run functions
 * do not check them again. RunHeadless and RunWindow each build their own Engine, then call
 * InitializeGame, StartGame and LoadSceneAsync in that order, step frames, and finish with
 * OnApplicationQuit. They differ in the clock: headless frames come from a Runner, window frames
 * carry the measured real time. RunScreenshot only translates its options and leaves the work to
 * ScreenshotCommand.
 */
#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <tuple>

#include <spdlog/fmt/fmt.h>

#include "app/Arguments.h"
#include "app/ScreenshotCommand.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLimiter.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DebugGui.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/GameModule.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf::app {

namespace {
// Taken by all three run functions when Options::scene is empty; the parser itself leaves the name
// empty. The usage text repeats this name as the default.
constexpr const char* kFirstScene = "Launcher";
// An hour of game time is far more than any check needs, and keeps every frame
// count derived from it well inside an int.
constexpr double kMaxSeconds = 3600;
}  // namespace

// The text is a literal, so the caller does not free it. It repeats by hand the defaults of
// Options (5 seconds, 1280x720) and the options ParseOptions knows, so a change there needs one
// here. The commands it lists by a bare word, such as tour or replay, are not known to
// ParseOptions, which would answer them with "unknown option".
const char* Usage() {
  return "usage: hoopfling [--dev] [--scene NAME] [--seed N] [--verbose]\n"
         "       hoopfling --headless [--seconds S] [--until-screen NAME] [--scene NAME]\n"
         "       hoopfling --screenshot FILE [--scene NAME] [--seconds S] [--script FILE]\n"
         "                 [--size WIDTHxHEIGHT] [--open SCREEN]...\n"
         "       hoopfling tour OUTDIR [--size WIDTHxHEIGHT] [--only "
         "challenge|endless|rewards|german|holdable|keyboard]\n"
         "                 [--dev]\n"
         "       hoopfling sim --scene NAME --drag DX,DY [--powerup TYPE] [--seconds S] [--seed "
         "N]\n"
         "       hoopfling replay FILE [--check]\n"
         "       hoopfling validate-levels [--jobs N] [--step PX] [--write] [--map] [--level "
         "SCENE]\n"
         "       hoopfling tutorials\n"
         "       hoopfling cvd IMAGE OUTDIR\n"
         "  (no options)       play in a window\n"
         "  --dev              with the developer tools: the log console (it asks first) and\n"
         "                     the cheats (C opens them; K wins and L skips a level)\n"
         "  --verbose          show every log line in the terminal, not only warnings and errors\n"
         "  --headless         run on the virtual clock without a window or sound\n"
         "  --seconds S        game seconds to run headless or before the screenshot (default 5)\n"
         "  --until-screen NAME  end the headless run once that screen is on top (at most S\n"
         "                     seconds): times a cold start to the main menu (UIMainMenu)\n"
         "  --scene NAME       first scene to open (default Launcher)\n"
         "  --screenshot FILE  run on the virtual clock in a window (Xvfb is enough) and write\n"
         "                     the last frame as a PNG\n"
         "  --script FILE      timed pointer and key actions to play during the screenshot run\n"
         "  --open SCREEN[@S]  open a screen once the screenshot's scene has loaded, or S seconds\n"
         "                     in (repeatable)\n"
         "  --size WxH         window size for the screenshot (default 1280x720)\n"
         "  --seed N           endless runs take the seeds N, N+1, ... (default: from the clock),\n"
         "                     so a run can be played again; each run logs its seed\n";
}

// Reads from argv[1] on and stops at the first bad argument with false and one message in error;
// out then keeps whatever was set before it. A repeated option overwrites its earlier value,
// except --open, which adds to a list. --help only sets a flag, so a bad argument after it is
// still refused.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Hands back the argument after the current one and moves i onto it, so that the loop does not
    // read the value as an option of its own. At the end of the line it sets error and returns
    // null, which each caller turns into false.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--dev") {
      out.dev = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return false;
      auto seconds = ParseNumber(v, 0, kMaxSeconds);
      if (!seconds) {
        error = fmt::format("--seconds takes a number of game seconds from 0 to {}", kMaxSeconds);
        return false;
      }
      out.seconds = *seconds;
    } else if (a == "--until-screen") {
      const char* v = value("--until-screen");
      if (!v) return false;
      out.untilScreen = v;
    } else if (a == "--scene") {
      const char* v = value("--scene");
      if (!v) return false;
      out.scene = v;
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return false;
      out.screenshot = v;
    } else if (a == "--script") {
      const char* v = value("--script");
      if (!v) return false;
      out.script = v;
    } else if (a == "--open") {
      const char* v = value("--open");
      if (!v) return false;
      std::string_view entry = v;
      size_t at = entry.find('@');
      if (entry.substr(0, at).empty() ||
          (at != std::string_view::npos && !ParseNumber(entry.substr(at + 1), 0, kMaxSeconds))) {
        error = fmt::format("--open takes SCREEN or SCREEN@S, S seconds from 0 to {}", kMaxSeconds);
        return false;
      }
      out.open.push_back(v);
    } else if (a == "--size") {
      const char* v = value("--size");
      if (!v) return false;
      auto size = ParseSize(v);
      if (!size) {
        error = "--size takes WIDTHxHEIGHT, for example 1280x720";
        return false;
      }
      std::tie(out.width, out.height) = *size;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!v) return false;
      char* end = nullptr;
      // strtoul stops at the first character that is not a digit, so "12a" leaves end on the a and
      // is refused. An empty value needs its own test, as it leaves end on the terminator just
      // like a good number. The upper limit keeps the cast to uint32_t from cutting off high bits:
      // 4294967296 would otherwise become seed 0.
      unsigned long seed = std::strtoul(v, &end, 10);
      if (!*v || *end || seed > 0xffffffffUL) {
        error = "--seed needs a whole number from 0 to 4294967295";
        return false;
      }
      out.seed = uint32_t(seed);
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // Combinations are checked after the loop because options may come in any order: --script may
  // stand before the --screenshot it belongs to.
  if (!out.script.empty() && out.screenshot.empty()) {
    error = "--script goes with --screenshot";
    return false;
  }
  if (out.dev && (out.headless || !out.screenshot.empty())) {
    error = "--dev goes with the window (its tools draw over it)";
    return false;
  }
  if (!out.untilScreen.empty() && !out.headless) {
    error = "--until-screen goes with --headless";
    return false;
  }
  if (!out.open.empty() && out.screenshot.empty()) {
    error = "--open goes with --screenshot";
    return false;
  }
  return true;
}

// Loading is asynchronous, so the scene comes in while the runner steps frames, and op is kept to
// ask for the result afterwards. The exit code depends on that load alone: 1 when it failed,
// otherwise 0.
int RunHeadless(const Options& options) {
  Engine engine;
  game::InitializeGame();
  game::StartGame();
  std::string first = options.scene.empty() ? kFirstScene : options.scene;
  auto op = engine.scenes().LoadSceneAsync(first);
  Runner runner(engine);
  if (options.untilScreen.empty()) {
    runner.RunSeconds(options.seconds);
  } else {
    // The condition holds once the top screen's game object has the wanted name; a missing
    // UIManager or an empty screen stack counts as not yet. The second argument turns --seconds
    // into a limit on frames, so a screen that never comes cannot keep the run going. The added 1
    // makes up for the cast rounding down and leaves at least one frame for --seconds 0. The cap
    // on --seconds keeps the cast within int.
    runner.RunUntil(
        [&] {
          const UIManager* ui = ServiceLocator::Find<UIManager>();
          const UIScreen* top = ui ? ui->TopScreen() : nullptr;
          return top && top->gameObject().name() == options.untilScreen;
        },
        static_cast<int>(options.seconds / Runner::kDefaultFrame) + 1);
    // Printed as soon as it is known: quitting may still wait for a save.
    std::printf("%s open after %lld frames\n", options.untilScreen.c_str(),
                static_cast<long long>(Time::FrameCount()));
    std::fflush(stdout);
  }
  // Quitting comes before the load result is looked at, so a run whose scene failed goes through
  // the same shutdown as a good one.
  game::OnApplicationQuit();
  if (op->failed()) {
    HF_LOG_ERROR("The first scene \"{}\" could not be loaded", first);
    return 1;
  }
  HF_LOG_MESSAGE("Ran {} frames ({:.2f} s of game time) headless", Time::FrameCount(), Time::Now());
  return 0;
}

// The interactive loop on the real clock. While the window is unfocused or
// minimised no frames run, and the time spent away is not handed to the
// engine, so physics does not try to catch up when the player comes back.
int RunWindow(const Options& options) {
  // Declared before the engine and so destroyed after it: the render system is attached to this
  // window and must not outlive it.
  auto window = Window::Create();
  if (!window) {
    std::fputs(
        "hoopfling: no display for the window; `hoopfling --headless` runs the game without "
        "one\n",
        stderr);
    return 1;
  }
  Engine engine;
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  if (!render.AttachWindow(*window)) return 1;
  auto& input = engine.GetOrCreateSystem<InputSystem>();
  auto& audio = engine.GetOrCreateSystem<AudioSystem>();
  audio.OpenDevice();  // without a device: one warning line, and the game runs silent
  // The size is asked of the render system once the window is attached, so that input is given the
  // same screen size that drawing uses.
  Vec2 size = render.screenSize();
  input.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
  // The developer tools see every event first and keep the presses that land on them.
  DebugGui* tools = nullptr;
  if (options.dev) {
    tools = &engine.GetOrCreateSystem<DebugGui>();
    // When the tools cannot attach, the null pointer makes the event handler below pass everything
    // straight to the game's input.
    if (!tools->AttachWindow(*window)) tools = nullptr;
  }
  window->onEvent = [&](const SDL_Event& e) {
    if (tools && tools->HandleSdlEvent(e)) return;
    input.HandleSdlEvent(e);
  };
  // Sound is paused or resumed before the game hears of the change, so its own focus handling runs
  // with the audio already in the new state. Both handlers capture locals by reference and are
  // valid only while this function runs.
  window->onFocusChanged = [&](bool focused) {
    if (focused) {
      audio.ResumeAll();
    } else {
      audio.PauseAll();
    }
    game::OnApplicationFocus(focused);
  };
  game::InitializeGame();
  if (options.dev) game::EnableDeveloperTools();
  game::StartGame();
  std::string first = options.scene.empty() ? kFirstScene : options.scene;
  engine.scenes().LoadSceneAsync(first);
  using Clock = std::chrono::steady_clock;
  // While the window is suspended the loop goes round without touching last, so the next measured
  // difference holds the whole absence; wasSuspended marks that difference for replacement. Events
  // are still polled, about 20 times a second, or the window could neither come back nor be
  // closed.
  auto last = Clock::now();
  bool wasSuspended = false;
  FrameLimiter limiter;  // paces the loop where the swap does not wait for the display
  while (!window->closeRequested()) {
    window->PollEvents();
    if (window->suspended()) {
      wasSuspended = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    // The wait comes before the clock is read, so the time spent waiting is part of this frame's
    // dt and the game keeps to real time. The target rate is asked for again each round, so a
    // change takes effect on the next frame.
    limiter.Wait(Time::TargetFrameRate());
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (wasSuspended) dt = 1.0 / 60.0;  // the first frame back counts as one frame, not the gap
    wasSuspended = false;
    engine.Frame(dt);
    window->SwapBuffers();
  }
  game::OnApplicationQuit();
  return 0;
}

int RunScreenshot(const Options& options) {
  ScreenshotOptions o;
  o.file = options.screenshot;
  o.scene = options.scene.empty() ? kFirstScene : options.scene;
  // Replaces the 1 second default of ScreenshotOptions with the parsed value, which is 5 seconds
  // when --seconds was not given.
  o.seconds = options.seconds;
  o.script = options.script;
  o.open = options.open;
  o.width = options.width;
  o.height = options.height;
  return ScreenshotCommand::Run(o);
}

}  // namespace hf::app
