#include "game/core/ScreenRequests.h"

namespace hf {

namespace {
// Constant-initialised, so they are null until installed even when the
// installation runs during another file's static initialisation.
ScreenRequests::OpenFn g_open = nullptr;
ScreenRequests::IsLoadingFn g_isLoading = nullptr;
ScreenRequests::ReloadFn g_reload = nullptr;
}  // namespace

bool ScreenRequests::Install(OpenFn open, IsLoadingFn isLoading, ReloadFn reload) {
  g_open = open;
  g_isLoading = isLoading;
  g_reload = reload;
  return true;
}

void ScreenRequests::Open(const std::string& name, bool changeCamera) {
  if (g_open) g_open(name, changeCamera);
}

bool ScreenRequests::IsLoading() {
  return g_isLoading && g_isLoading();
}

void ScreenRequests::Reload(const std::string& scene, bool activateScene) {
  if (g_reload) g_reload(scene, activateScene);
}

}  // namespace hf
