// The environment's sky goes onto whichever camera is main and comes off it
// again: the menu's camera must not keep a level's sky.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/render/Camera.h"
#include "game/level/EnvironmentSky.h"

namespace hf {
namespace {

TEST(EnvironmentSky, PaintsTheMainCameraAndGivesEachCameraItsSkyBack) {
  Engine engine;
  Runner runner{engine, 1.0 / 60};
  const Color menuTop = Color::Hex(0x102030), menuBottom = Color::Hex(0xF0A050);
  GameObject* menu = GameObject::Create("Menu Camera");
  Camera* menuCamera = menu->AddComponent<Camera>();
  menuCamera->skyTop = menuTop, menuCamera->skyBottom = menuBottom;
  menuCamera->depth = 5;

  GameObject* environment = GameObject::Create("Environment");
  auto* sky = environment->AddComponent<EnvironmentSky>();
  runner.RunFrames(1);
  EXPECT_EQ(menuCamera->skyTop, sky->skyTop) << "the only camera is painted";

  // A level's camera comes first: it takes the sky, the menu's gets its own back.
  GameObject* level = GameObject::Create("Level Camera");
  Camera* levelCamera = level->AddComponent<Camera>();
  levelCamera->depth = 0;
  runner.RunFrames(1);
  EXPECT_EQ(levelCamera->skyBottom, sky->skyBottom);
  EXPECT_EQ(menuCamera->skyTop, menuTop);
  EXPECT_EQ(menuCamera->skyBottom, menuBottom);

  // The level ends: its camera goes first, the environment a frame later.
  Destroy(level);
  runner.RunFrames(2);  // destroyed at the end of the first
  EXPECT_EQ(menuCamera->skyTop, sky->skyTop) << "main again while the environment is loaded";
  Destroy(environment);
  runner.RunFrames(1);
  EXPECT_EQ(menuCamera->skyTop, menuTop);
  EXPECT_EQ(menuCamera->skyBottom, menuBottom);
}

}  // namespace
}  // namespace hf
