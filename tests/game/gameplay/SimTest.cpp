// The headless shot command's core: known shots of the shot range (wins,
// a failure, and fouls: a hoop entered without an opening, and a hoop of
// another star value than the opening passed), and the same answer on every
// run and in every skin; a barrel that waits for a tap fired by the
// simulated tap.
#include "game/gameplay/ShotSimulator.h"

#include <cmath>
#include <optional>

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
    Resources::ClearSearchRoots();
  }
  ShotResult Shoot(Vec2 drag, const char* scene = "ShotRange",
                   std::function<void(Engine&)> prepare = {}) {
    ShotOptions o;
    o.scene = scene;
    o.drag = drag;
    o.seconds = 8;
    o.prepare = std::move(prepare);
    return ShotSimulator::Run(o);
  }
};

TEST_F(Sim, KnownShotsOfTheShotRange) {
  struct Case {
    const char* scene;
    Vec2 drag;
    const char* result;
    int opening, hoop;
  };
  const Case cases[] = {
      {"ShotRange", {-200, -120}, "success", 1, 1},
      {"ShotRange", {-150, -170}, "success", 3, 3},
      {"ShotRange", {0, 0}, "failure", 0, 0},
      // A flat throw that meets the 1-star hoop from the side, below its opening.
      {"ShotRange", {-280, -40}, "foul", 0, 1},
      // FoulRange: a 2-star opening with no hoop under it, above a 1-star hoop.
      // The ball drops through the opening into the other hoop.
      {"FoulRange", {-180, -110}, "foul", 2, 1},
  };
  for (const Case& c : cases) {
    ShotResult r = Shoot(c.drag, c.scene);
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.result, c.result) << c.scene << " " << c.drag.x << "," << c.drag.y << ": "
                                  << r.ToJson();
    EXPECT_EQ(r.opening, c.opening) << r.ToJson();
    EXPECT_EQ(r.hoop, c.hoop) << r.ToJson();
    EXPECT_GT(r.steps, 0);
    // The ragdoll launches with the whole drag asked for, not a frame's share less.
    EXPECT_NEAR(r.launchDrag.x, c.drag.x, 1e-3) << c.scene;
    EXPECT_NEAR(r.launchDrag.y, c.drag.y, 1e-3) << c.scene;
  }
}

// A barrel that fires on a tap keeps the ragdoll until the tap, and the
// barrel turns while it holds it: when the tap comes sets where the shot goes.
TEST_F(Sim, ATapFiresTheBarrelThatHoldsTheRagdoll) {
  auto shoot = [&](std::optional<int32_t> tap) {
    ShotOptions o;
    o.scene = "TapRange";
    o.drag = {-120, -160};  // into the barrel
    o.seconds = 8;
    o.tap = tap;
    return ShotSimulator::Run(o);
  };
  const Vec3 barrel{0, 1.4f, 14};
  ShotResult held = shoot(std::nullopt);
  ASSERT_TRUE(held.loaded);
  EXPECT_EQ(held.result, "none") << held.ToJson();
  EXPECT_LT((held.center - barrel).Length(), 0.5f) << "no tap: still in the barrel";
  // Before the barrel takes taps, a tap is lost and the ragdoll stays.
  EXPECT_LT((shoot(10).center - barrel).Length(), 0.5f);
  ShotResult early = shoot(30), late = shoot(60);
  EXPECT_EQ(early.result, "failure") << early.ToJson();
  EXPECT_GT(early.center.z, barrel.z + 5) << "fired up and forward: " << early.ToJson();
  EXPECT_GT(std::fabs(early.center.z - late.center.z), 3) << "the barrel turned between the taps";
  EXPECT_EQ(shoot(30).ToJson(), early.ToJson()) << "the same tap, the same shot";
}

TEST_F(Sim, SameShotSameLine) {
  for (Vec2 drag : {Vec2{-250, -150}, Vec2{-150, -170}}) {
    std::string first = Shoot(drag).ToJson();
    EXPECT_EQ(Shoot(drag).ToJson(), first);
  }
}

// Skins dress the figure's visual parts only: stored shots must fly the same
// whatever the player wears.
TEST_F(Sim, TheSkinWornNeverChangesAShot) {
  auto skins = Resources::LoadConfig<SkinConfig>();
  ASSERT_TRUE(skins);
  const std::string classic = Shoot({-150, -170}).ToJson();
  for (const Skin& skin : skins->Items()) {
    const int32_t id = skin.ID();
    auto wear = [id](Engine&) { ServiceLocator::Locate<Player>().EquippedSkinID() = id; };
    EXPECT_EQ(Shoot({-150, -170}, "ShotRange", wear).ToJson(), classic) << skin.Name();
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
