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
//   hoopfling validate-levels [--jobs N] [--step PX] [--write] [--map] [--level SCENE]
//                                  proves every challenge level winnable at each
//                                  star value; prints the table of winning drags
//   hoopfling tutorials            the tutorial catalogue, task captions and trees
//   hoopfling tour OUTDIR [--size WxH]
//                                  plays the game from the menu through a level and an
//                                  endless run, a screenshot of each step in OUTDIR
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/App.h"
#include "app/SimCommand.h"
#include "app/TourCommand.h"
#include "app/TutorialsCommand.h"
#include "app/ValidateLevelsCommand.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "sim") == 0) return hf::SimCommand::Run(argc - 1, argv + 1);
  if (argc > 1 && std::strcmp(argv[1], "validate-levels") == 0)
    return hf::ValidateLevelsCommand::Run(argc - 1, argv + 1);
  if (argc > 1 && std::strcmp(argv[1], "tutorials") == 0)
    return hf::TutorialsCommand::Run(argc - 1, argv + 1);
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
  if (!options.screenshot.empty()) return hf::app::RunScreenshot(options);
  if (options.headless) return hf::app::RunHeadless(options);
  return hf::app::RunWindow(options);
}
