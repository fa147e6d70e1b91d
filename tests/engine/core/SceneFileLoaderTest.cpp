// The scene manager reads scene files only through the loader the scene
// reader installs: with it a scene loads, without one a load fails with one
// error instead of crashing.
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"

namespace hf {
namespace {

int g_loads = 0;
bool CountingLoader(Scene& scene) {
  ++g_loads;
  return SceneFile::Load(scene);
}

TEST(SceneFileLoader, LoadsGoThroughTheInstalledLoaderAndFailCleanlyWithout) {
  Engine engine;
  Runner runner(engine);
  Log::SetStderrEnabled(false);
  LogCapture log;

  SceneManager::SetFileLoader(&CountingLoader);
  auto missing = engine.scenes().LoadSceneAsync("NoSuchScene");
  runner.Step();
  EXPECT_EQ(g_loads, 1);
  EXPECT_TRUE(missing->isDone() && missing->failed());

  SceneManager::SetFileLoader(nullptr);
  auto none = engine.scenes().LoadSceneAsync("Other");
  runner.Step();
  EXPECT_TRUE(none->isDone() && none->failed());
  EXPECT_EQ(log.Count(LogLevel::Error, "no scene reader is installed"), 1);

  SceneManager::SetFileLoader(&SceneFile::Load);
  Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace hf
