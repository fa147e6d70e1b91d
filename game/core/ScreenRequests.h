// ScreenRequests: what the folders below the user interface ask of it without
// including it: open a screen by name (on top of the stack), whether a
// loading sequence is under way, reload a scene through the loading screen.
// The user interface installs the handlers from its own sources as the
// program starts, so they are in place before the first scene loads; a
// request with no handler installed does nothing (and IsLoading() is false).
// Main thread only.
#pragma once

#include <string>

namespace hf {

struct ScreenRequests {
  using OpenFn = void (*)(const std::string& name, bool changeCamera);
  using IsLoadingFn = bool (*)();
  using ReloadFn = void (*)(const std::string& scene, bool activateScene);

  /// Installs the handlers (once, by the user interface); returns true.
  static bool Install(OpenFn open, IsLoadingFn isLoading, ReloadFn reload);

  static void Open(const std::string& name, bool changeCamera);
  static bool IsLoading();
  static void Reload(const std::string& scene, bool activateScene);
};

}  // namespace hf
