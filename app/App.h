// The executable's modes: command-line parsing and the run loops.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hf::app {

struct Options {
  bool help = false;
  bool headless = false;
  bool dev = false;  ///< --dev: the log console and the cheats (window runs)
  double seconds = 5.0;
  std::string scene;              ///< first scene; empty: the game's own ("Launcher")
  std::string screenshot;         ///< --screenshot: PNG to write of the last frame
  std::string script;             ///< --script: timed pointer and key actions for --screenshot
  std::vector<std::string> open;  ///< --open: screens pushed once the --screenshot scene is in
  std::string untilScreen;  ///< --until-screen: a headless run ends once this screen is on top
  int width = 1280, height = 720;
  std::optional<uint32_t> seed;  ///< --seed: the first endless run's seed (else the clock's)
};

bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();

/// The game on the virtual clock with no window; returns the exit code.
int RunHeadless(const Options& options);
/// The game in a window; without a display it says so and returns non-zero.
int RunWindow(const Options& options);
/// The first scene in a window on the virtual clock, then a PNG of the last frame.
int RunScreenshot(const Options& options);

}  // namespace hf::app
