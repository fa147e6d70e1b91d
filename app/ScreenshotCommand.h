// `hoopfling --screenshot FILE`: opens a window, loads a scene, runs it on
// the virtual clock (60 frames a second, every frame drawn) for a number of
// seconds and writes the last frame as a PNG. Needs a display; Xvfb is enough.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hf {

class Engine;

struct ScreenshotOptions {
  std::string file;
  std::string scene;  ///< a scene, or a comma-separated list: the first alone, the others added
  double seconds = 1.0;
  std::string script;  ///< timed pointer and key actions; empty for none
  /// Screens to open (layout previews): "NAME" in the frame the scene has
  /// loaded, "NAME@S" in the frame S seconds in.
  std::vector<std::string> open;
  int width = 1280, height = 720;
};

class ScreenshotCommand {
 public:
  /// Returns the process exit code: 0 written, 1 failed.
  static int Run(const ScreenshotOptions& options);
};

}  // namespace hf
