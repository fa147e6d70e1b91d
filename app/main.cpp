// hoopfling: the game's executable.
//   hoopfling [--dev]              the game in a window (--dev: the log console
//                                  and the cheats)
//   hoopfling --headless [--seconds S]
//                                  the game from its first scene on the virtual
//                                  clock, no window, silent audio; exits after S
//                                  seconds of game time (default 5)
//   hoopfling --screenshot FILE [--scene NAME] [--seconds S] [--script FILE] [--open SCREEN]
//                                  a PNG of the scene's last frame after S seconds
//                                  on the virtual clock (needs a display; Xvfb works)
//   hoopfling sim --scene NAME --drag DX,DY [--powerup TYPE] [--seconds S]
//                                  one shot of a level, headless; prints one JSON line
//   hoopfling replay FILE [--check]
//                                  a recorded shot played again headless; prints the
//                                  same JSON line as sim (--check: exit 1 if it differs)
//   hoopfling validate-levels [--jobs N] [--step PX] [--write] [--map] [--level SCENE]
//                                  proves every challenge level winnable at each
//                                  star value; prints the table of winning drags
//   hoopfling tutorials            the tutorial catalogue, task captions and trees
//   hoopfling cvd IMAGE OUTDIR     IMAGE as seen with each of the three common
//                                  colour-vision deficiencies, three PNGs in OUTDIR
//   hoopfling tour OUTDIR [--size WxH]
//                                  plays the game from the menu through a level and an
//                                  endless run, a screenshot of each step in OUTDIR
// Any of them with --verbose: the terminal shows every log line, not only warnings and
// errors. The game itself (window, headless, tour) keeps every line in the log file
// hoopfling.log of the data folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/App.h"
#include "app/CvdCommand.h"
#include "app/ReplayCommand.h"
#include "app/SimCommand.h"
#include "app/TourCommand.h"
#include "app/TutorialsCommand.h"
#include "app/ValidateLevelsCommand.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

namespace {

/// Removes every `flag` from the arguments; true when there was one.
bool TakeFlag(int& argc, char** argv, const char* flag) {
  int kept = 1;
  bool found = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) == 0)
      found = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  return found;
}

/// The tools (shots, level checks, screenshots) send nothing off this machine: unless told
/// otherwise, the connectivity check and the time fetch ask a closed loopback port.
void KeepToolsOffline() {
  setenv("HOOPFLING_PROBE_URL", "http://127.0.0.1:9/", 0);
  setenv("HOOPFLING_TIME_URL", "http://127.0.0.1:9/", 0);
}

/// Every line of the game's log goes to the log file of the data folder.
void OpenLogFile() {
  hf::Log::OpenFile(hf::DataDirectory::PathOf("hoopfling.log").string());
}

}  // namespace
#include "game/gameplay/GameRandom.h"

int main(int argc, char** argv) {
  hf::Log::SetTerminalLevel(TakeFlag(argc, argv, "--verbose") ? hf::LogLevel::Message
                                                              : hf::LogLevel::Warning);
  if (argc > 1 && std::strcmp(argv[1], "sim") == 0) {
    KeepToolsOffline();
    return hf::SimCommand::Run(argc - 1, argv + 1);
  }
  if (argc > 1 && std::strcmp(argv[1], "replay") == 0) {
    KeepToolsOffline();
    return hf::ReplayCommand::Run(argc - 1, argv + 1);
  }
  if (argc > 1 && std::strcmp(argv[1], "validate-levels") == 0) {
    KeepToolsOffline();
    return hf::ValidateLevelsCommand::Run(argc - 1, argv + 1);
  }
  if (argc > 1 && std::strcmp(argv[1], "tutorials") == 0)
    return hf::TutorialsCommand::Run(argc - 1, argv + 1);
  if (argc > 1 && std::strcmp(argv[1], "cvd") == 0) return hf::CvdCommand::Run(argc - 1, argv + 1);
  if (argc > 1 && std::strcmp(argv[1], "tour") == 0)
    return hf::TourCommand::Run(argc - 1, argv + 1);
  hf::app::Options options;
  std::string error;
  if (!hf::app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "hoopfling: %s\n%s", error.c_str(), hf::app::Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(hf::app::Usage(), stdout);
    return 0;
  }
  if (options.seed) hf::GameRandom::FixRunSeeds(*options.seed);
  if (!options.screenshot.empty()) {
    KeepToolsOffline();
    return hf::app::RunScreenshot(options);
  }
  OpenLogFile();
  if (options.headless) return hf::app::RunHeadless(options);
  return hf::app::RunWindow(options);
}
