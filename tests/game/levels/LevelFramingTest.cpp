// The first view of every shipped challenge level shows all of its hoops, on
// a 4:3 screen, a 16:9 one and a 21:9 one: each hoop's drawn bounds,
// projected through the output camera, fall inside the screen. The screen
// is resized in the level before the launch, as a player resizing the
// window would. With the left-handed HUD's powerup column on the right, the
// hoops stay left of it.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameModule.h"
#include "game/core/GameRandom.h"
#include "game/core/HudCover.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/Hoop.h"
#include "game/level/ChallengeConfig.h"
#include "game/player/Player.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {
namespace {

class LevelFraming : public DataFolderTest {
 protected:
  void SetUp() override { SettingsStore::Reopen(); }
};

/// Screen pixels of the corners of every hoop's drawn parts that lie outside
/// a `w` x `h` screen (or right of `maxX`), as text; empty when all are inside.
std::string HoopsOutside(float w, float h, float maxX) {
  Camera* cam = Camera::main();
  if (!cam) return "no camera";
  std::string out;
  for (Hoop* hoop : Engine::Get().FindObjectsOfType<Hoop>())
    for (MeshRenderer* r : hoop->gameObject().GetComponentsInChildren<MeshRenderer>()) {
      if (!r->mesh()) continue;
      const Bounds& b = r->mesh()->bounds();
      for (int c = 0; c < 8; ++c) {
        Vec3 local{c & 1 ? b.Max().x : b.Min().x, c & 2 ? b.Max().y : b.Min().y,
                   c & 4 ? b.Max().z : b.Min().z};
        Vec3 s = cam->WorldToScreenPoint(r->transform().TransformPoint(local));
        if (s.z <= 0 || s.x < 0 || s.x > w || s.x > maxX || s.y < 0 || s.y > h)
          out += " " + std::to_string(hoop->star) + "-star hoop at (" + std::to_string(int(s.x)) +
                 ", " + std::to_string(int(s.y)) + ")";
      }
    }
  return out;
}

TEST_F(LevelFraming, EveryHoopIsOnScreenAtTheStartFromFourThirdsToUltraWideAndClearOfTheHud) {
  auto config = Resources::LoadConfig<ChallengeConfig>();
  ASSERT_TRUE(config);
  const Vec2 screens[] = {{1024, 768}, {1280, 720}, {1920, 822}};
  for (const ChallengeConfig::Challenge& c : config->Challenges()) {
    SCOPED_TRACE(c.scene);
    GameRandom::Seed(1);
    Engine engine;
    game::InitializeGame();
    game::StartGame();
    auto& input = engine.GetOrCreateSystem<InputSystem>();
    auto& render = engine.GetOrCreateSystem<RenderSystem>();
    input.SetScreenSize(int(screens[0].x), int(screens[0].y));
    render.SetVirtualScreenSize(screens[0]);
    auto load = engine.scenes().LoadSceneAsync(c.scene, LoadSceneMode::Single);
    Runner runner(engine);
    runner.RunFrames(3);
    ASSERT_FALSE(load->failed());
    for (float cover : {0.0f, 0.21f}) {
      *HudCover::right = cover;
      for (Vec2 size : screens) {
        input.SetScreenSize(int(size.x), int(size.y));
        render.SetVirtualScreenSize(size);
        runner.RunFrames(2);
        EXPECT_EQ(HoopsOutside(size.x, size.y, size.x * (1 - cover)), "")
            << "at " << size.x << "x" << size.y << " with " << cover << " of the right covered";
      }
    }
  }
}

}  // namespace
}  // namespace hf::test
