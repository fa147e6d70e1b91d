// The powerup catalogue, the pick-up, and the slam's effect on a real ragdoll.
#include "engine/physics/SphereCollider.h"
#include "game/level/PowerupConfig.h"
#include "game/level/PowerupPickup.h"
#include "game/player/Player.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

// These tests check powerups at three levels: lookups in a catalogue filled by hand and in the
// shipped one, a slam published as an event to a launched ragdoll, and a trigger that a limp
// ragdoll falls through. The last two run real physics, so they compare velocities and positions
// after a set number of frames or seconds.
class Powerups : public FlightTest {};

TEST_F(Powerups, CatalogueLookupsReturnTheFirstMatch) {
  PowerupConfig config;
  config.powerups.resize(3);
  // Entries 0 and 1 share a type and entries 0 and 2 share an id, so both kinds of lookup have a
  // duplicate to pass over.
  config.powerups[0].id = 7, config.powerups[0].type = PowerupType::Portal;
  config.powerups[1].id = 8, config.powerups[1].type = PowerupType::Portal;
  config.powerups[2].id = 7, config.powerups[2].type = PowerupType::FreezeTime;
  EXPECT_EQ(config.Get(PowerupType::Portal), &config.powerups[0]);
  // The int32_t argument selects the lookup by id rather than by type.
  EXPECT_EQ(config.Get(int32_t(7)), &config.powerups[0]);
  EXPECT_EQ(config.Get(int32_t(8)), &config.powerups[1]);
  EXPECT_EQ(config.Get(PowerupType::Trajectory), nullptr);
  EXPECT_EQ(config.Get(int32_t(99)), nullptr);
}

TEST_F(Powerups, ShippedCatalogueLoads) {
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  ASSERT_NE(config, nullptr);
  EXPECT_FLOAT_EQ(config->PowerupPortalCameraDistance(), 20);
  ASSERT_NE(config->Get(PowerupType::DownwardSlam), nullptr);
  EXPECT_EQ(config->Get(PowerupType::DownwardSlam)->Mode(), PowerupMode::PostLaunch);
  EXPECT_EQ(config->Get(PowerupType::Trajectory)->Mode(), PowerupMode::PreLaunch);
  EXPECT_FALSE(config->PowerupPortalTemplate().empty());
}

TEST_F(Powerups, SlamGivesEveryBodyTheSameDownwardChange) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  DragFromAnchor({-200, -150});
  ASSERT_TRUE(RunUntilLaunched());
  // One physics step per frame, so the single frame after the slam shows exactly one step of its
  // force.
  runner_->SetFrameSeconds(PhysicsWorld::kFixedStep);
  RunFrames(20);
  MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::DownwardSlam});
  RunFrames(1);
  // Force over the whole ragdoll's mass, times one step, is the same speed for each body whatever
  // its own mass. It is compared with the velocity itself, not with a difference, so the speed of
  // the flight before the slam must be gone too.
  const float expected = ResourceLocator::Locate<PowerupConfig>()->DownwardSlamForce() / r.Mass() *
                         float(PhysicsWorld::kFixedStep);
  for (auto& b : r.Bodies()) {
    EXPECT_NEAR(b->velocity().z, 0, 0.6f) << b->gameObject().name();
    EXPECT_NEAR(-b->velocity().y, expected, 0.15f * expected) << b->gameObject().name();
  }
}

TEST_F(Powerups, APickUpGivesOnePowerupHoweverManyBodiesPass) {
  Player& player = ServiceLocator::Locate<Player>();
  const int before = player.GetOwnedCount(PowerupType::Portal);
  GameObject* pick = GameObject::Create("Pickup");
  // With a radius of 1.5 the trigger spans heights 23.5 to 26.5, between the start at 30 and the
  // 20 checked below.
  pick->transform().SetPosition({0, 25, 0.3f});
  auto* trigger = pick->AddComponent<SphereCollider>();
  trigger->SetRadius(1.5f);
  trigger->SetIsTrigger(true);
  auto* p = pick->AddComponent<PowerupPickup>();
  // Otherwise chance could hide the pick-up and the count would not rise.
  p->randomlyHidden = false;
  p->powerupType = PowerupType::Portal;
  // The handle turns false once the object is destroyed, where the raw pointer would dangle.
  Handle<GameObject> kept = pick;
  LoneRagdoll({0, 30, 0}).SetKinematic(false, false);  // falls limp through the pick-up
  RunSeconds(2.5);
  EXPECT_LT(TheRagdoll().Center().y, 20);
  EXPECT_EQ(player.GetOwnedCount(PowerupType::Portal), before + 1);
  EXPECT_FALSE(kept) << "the pick-up is gone";
}

}  // namespace
}  // namespace hf::test
