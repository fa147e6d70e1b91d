// The headless shot command's core: known shots of the shot range, and the
// same answer on every run and in every skin.
#include "game/gameplay/ShotSimulator.h"
#include "game/player/SkinConfig.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

class Sim : public DataFolderTest {
 protected:
  void SetUp() override {
    SettingsStore::Reopen();
    Resources::AddSearchRoot(HF_TEST_DIR "/game/gameplay/fixtures");
  }
  void TearDown() override {
    if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
    ServiceLocator::ResetForTests();
    ResourceLocator::ResetForTests();
    Resources::ClearSearchRoots();
  }
  ShotResult Shoot(Vec2 drag) {
    ShotOptions o;
    o.scene = "ShotRange";
    o.drag = drag;
    o.seconds = 8;
    return ShotSimulator::Run(o);
  }
};

TEST_F(Sim, KnownShotsOfTheShotRange) {
  struct Case {
    Vec2 drag;
    const char* result;
    int opening, hoop;
  };
  const Case cases[] = {
      {{-200, -120}, "success", 1, 1},
      {{-280, -180}, "success", 3, 3},
      {{0, 0}, "failure", 0, 0},
  };
  for (const Case& c : cases) {
    ShotResult r = Shoot(c.drag);
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.result, c.result) << c.drag.x << "," << c.drag.y << ": " << r.ToJson();
    EXPECT_EQ(r.opening, c.opening) << r.ToJson();
    EXPECT_EQ(r.hoop, c.hoop) << r.ToJson();
    EXPECT_GT(r.steps, 0);
  }
}

TEST_F(Sim, SameShotSameLine) {
  for (Vec2 drag : {Vec2{-250, -150}, Vec2{-280, -180}}) {
    std::string first = Shoot(drag).ToJson();
    EXPECT_EQ(Shoot(drag).ToJson(), first);
  }
}

// Skins dress the figure's visual parts only: stored shots must fly the same
// whatever the player wears.
TEST_F(Sim, TheSkinWornNeverChangesAShot) {
  Player& player = ServiceLocator::Locate<Player>();
  const std::string classic = Shoot({-280, -180}).ToJson();
  for (const Skin& skin : ResourceLocator::Locate<SkinConfig>()->Items()) {
    player.EquippedSkinID() = skin.ID();
    EXPECT_EQ(Shoot({-280, -180}).ToJson(), classic) << skin.Name();
  }
}

TEST_F(Sim, MissingSceneIsReported) {
  LogCapture log;
  ShotOptions o;
  o.scene = "NoSuchLevel";
  EXPECT_FALSE(ShotSimulator::Run(o).loaded);
}

}  // namespace
}  // namespace hf::test
