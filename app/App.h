// The executable's modes: command-line parsing and the run loops.
#pragma once

#include <string>

namespace hf::app {

struct Options {
  bool help = false;
  bool headless = false;
  double seconds = 5.0;
  std::string scene;  ///< first scene; empty: the game's own ("Launcher")
};

bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();

/// The game on the virtual clock with no window; returns the exit code.
int RunHeadless(const Options& options);
/// The game in a window; without a display it says so and returns non-zero.
int RunWindow(const Options& options);

}  // namespace hf::app
