// Coins, explosives and the cloud turner on real bodies: a two-body ragdoll
// stand-in (a 2 kg main body and a 1 kg limb, 0.5 m apart along z) meets the
// shipped coin and explosive templates. A coin pays once however many bodies
// reach it; an explosion's strength, shared by mass, falls from the centre to
// nothing at its radius, comes a step after the contact and never chains.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/CloudRotator.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Explosive.h"
#include "game/gameplay/Rain.h"
#include "game/gameplay/Wind.h"
#include "game/level/Powerup.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

class Pickups : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    runner_->SetFrameSeconds(Time::FixedDeltaTime());  // one physics step per frame
  }
  struct StandIn {
    Ragdoll* ragdoll;
    Rigidbody* main;
    Rigidbody* limb;
  };
  /// A dynamic stand-in whose main body is at `main` (the limb 0.5 m further
  /// along z), falling or not.
  StandIn Figure(Vec3 main, bool gravity = true) {
    GameObject* go = InstantiateTemplate("StandIn");
    go->transform().SetPosition(main + Vec3{0, 0, 0.25f});
    RunFrames(1);
    StandIn s{go->GetComponent<Ragdoll>(), Child(*go, "Main")->GetComponent<Rigidbody>(),
              Child(*go, "Limb")->GetComponent<Rigidbody>()};
    s.ragdoll->SetKinematic(false, false);
    for (Rigidbody* b : {s.main, s.limb}) b->SetUseGravity(gravity);
    return s;
  }
  Explosive& Charge(Vec3 at, float force, ForceMode mode, float radius, float lift = 0) {
    GameObject* go = InstantiateTemplate("Explosive");
    go->transform().SetPosition(at);
    Explosive& e = *go->GetComponent<Explosive>();
    e.force = force;
    e.forceMode = mode;
    e.radius = radius;
    e.upwardsModifier = lift;
    return e;
  }
  static void Freeze() {
    MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::FreezeTime});
  }
  int32_t Coins() { return ServiceLocator::Locate<Player>().Coins().Value(); }
};

TEST_F(Pickups, ACoinPaysOnceWhenTwoBodiesReachItInOneStep) {
  SettingsStore::Get().SetFloat("SFXVolume", 0.7f);
  const int32_t before = Coins();
  GameObject* coin = InstantiateTemplate("Coin");
  coin->transform().SetPosition({0, 20, 0});
  Handle<GameObject> kept = coin;
  // Both bodies overlap the coin from the first step on.
  Figure({0, 20, -0.25f}, false);
  RunFrames(3);
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_FALSE(kept);
  GameObject* effect = engine_->scenes().GetActiveScene()->FindRoot("CoinSparkle");
  ASSERT_NE(effect, nullptr);
  AudioSource* sound = effect->GetComponentInChildren<AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_FLOAT_EQ(sound->volume, 0.7f);
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(Pickups, ACoinIsCollectedByAnyColliderNotOnlyTheRagdoll) {
  const int32_t before = Coins();
  GameObject* coin = InstantiateTemplate("Coin");
  coin->transform().SetPosition({0, 20, 0});
  coin->GetComponent<Coin>()->coinValue = 25;
  GameObject* rock = GameObject::Create("Rock");
  rock->transform().SetPosition({0, 21, 0});
  rock->AddComponent<SphereCollider>()->SetRadius(0.2f);
  rock->AddComponent<Rigidbody>();
  RunUntil([&] { return Coins() != before; }, 120);
  EXPECT_EQ(Coins(), before + 25);
}

// Strength force * m / M * (1 - d / radius) along the line from the centre;
// mass-dependent modes divide by the body's own mass.
TEST_F(Pickups, ExplosionStrengthIsSharedByMassAndFallsToNothingAtTheRadius) {
  struct Case {
    ForceMode mode;
    float radius;
    float mainSpeed, limbSpeed;  // F = 60 for M = 3 kg; main at 1.5 m, limb at 1 m
  };
  const Case cases[] = {
      // velocity change: F m / M k  (k = 1 - d / r)
      {ForceMode::VelocityChange, 3, 60 * 2.0f / 3 * 0.5f, 60 * 1.0f / 3 * (1 - 1 / 3.0f)},
      // impulse: F / M k, the same speed for bodies at the same distance
      {ForceMode::Impulse, 3, 20 * 0.5f, 20 * (1 - 1 / 3.0f)},
      // the main body exactly at the radius gets nothing
      {ForceMode::Impulse, 1.5f, 0, 20 * (1 - 1 / 1.5f)},
      // radius 0: full strength anywhere
      {ForceMode::Impulse, 0, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " radius " << c.radius);
    const Vec3 centre{0, 40, 0};
    Explosive& e = Charge(centre, 60, c.mode, c.radius);
    StandIn s = Figure(centre + Vec3{0, 0, -1.5f}, false);
    e.pendingRagdoll = s.ragdoll;
    RunFrames(1);
    // Straight away from the centre along -z: no other part.
    EXPECT_NEAR(s.main->velocity().z, -c.mainSpeed, 1e-3f);
    EXPECT_NEAR(s.limb->velocity().z, -c.limbSpeed, 1e-3f);
    EXPECT_NEAR(s.main->velocity().y, 0, 1e-3f);
    Destroy(&s.ragdoll->gameObject());
    RunFrames(1);
  }
}

TEST_F(Pickups, AnExplosiveBlowsAStepAfterTheHitAndNeverChains) {
  Explosive& hit = Charge({0, 10, 0}, 400, ForceMode::Impulse, 4, 1);
  Explosive& neighbour = Charge({0, 10, 1.5f}, 400, ForceMode::Impulse, 4, 1);
  Handle<Explosive> hitKept = &hit, neighbourKept = &neighbour;
  StandIn s = Figure({0, 11.2f, -0.75f});
  ASSERT_TRUE(RunUntil([&] { return bool(hit.pendingRagdoll); }, 120));
  EXPECT_TRUE(hitKept);                   // the contact only records the ragdoll
  EXPECT_LT(s.main->velocity().y, 0.5f);  // not pushed yet
  RunFrames(1);
  EXPECT_FALSE(hitKept);
  EXPECT_GT(s.main->velocity().y, 5);  // blown up: the centre is lowered by 1 m
  RunFrames(60);
  EXPECT_TRUE(neighbourKept) << "an explosion must not set off its neighbour";
  EXPECT_NE(engine_->scenes().GetActiveScene()->FindRoot("ExplosionBurst"), nullptr);
}

TEST_F(Pickups, FrozenOrStruckByNoRagdollAnExplosiveStays) {
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen);
    Explosive& e = Charge({0, 10, 0}, 400, ForceMode::Impulse, 4, 1);
    Handle<Explosive> kept = &e;
    GameObject* dropped;
    if (frozen) {
      Freeze();
      dropped = &Figure({0, 11.2f, -0.25f}).ragdoll->gameObject();
    } else {
      dropped = GameObject::Create("Rock");
      dropped->transform().SetPosition({0, 11.2f, 0});
      dropped->AddComponent<SphereCollider>()->SetRadius(0.2f);
      dropped->AddComponent<Rigidbody>();
    }
    Rigidbody* body = dropped->GetComponentInChildren<Rigidbody>();
    float fastestUp = 0, lowest = 100;
    for (int i = 0; i < 25; ++i) {  // long enough to land, too short to slide off
      RunFrames(1);
      fastestUp = std::max(fastestUp, body->velocity().y);
      lowest = std::min(lowest, body->position().y);
    }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(e.pendingRagdoll);
    EXPECT_LT(fastestUp, 2) << "blown up";
    EXPECT_GT(lowest, 10.3f) << "it should stop on the explosive like on any solid";
    Destroy(&e.gameObject());
    Destroy(dropped);
    RunFrames(1);
  }
}

TEST_F(Pickups, CloudsTurnSlowlyAboutTheUpAxisInGameTime) {
  runner_->SetFrameSeconds(1.0 / 60);
  GameObject* cloud = GameObject::Create("Cloud");
  cloud->AddComponent<CloudRotator>();
  RunSeconds(2);
  const Vec3 forward = cloud->transform().rotation() * Vec3{0, 0, 1};
  EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.29578f, 10, 0.2f);
  EXPECT_NEAR(forward.y, 0, 1e-4f);
  Time::SetTimeScale(0);
  RunSeconds(1);
  const Vec3 paused = cloud->transform().rotation() * Vec3{0, 0, 1};
  EXPECT_NEAR((paused - forward).Length(), 0, 1e-5f);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace hf::test

namespace hf::test {
namespace {

// A broken course file: each bad entry gives one error that names the file
// and the object, and everything else loads and works.
TEST_F(Pickups, ABrokenCourseFileLogsEachFaultAndLoadsTheRest) {
  LogCapture log;
  Load("BadCourse");
  Scene* scene = engine_->scenes().GetActiveScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->FindRoot("Ghost"), nullptr);
  GameObject* gale = scene->FindRoot("Gale");
  ASSERT_NE(gale, nullptr);
  EXPECT_EQ(gale->GetComponent<Wind>()->force, 4);  // the good field of a broken override
  ASSERT_NE(scene->FindRoot("Coin"), nullptr);
  GameObject* storm = scene->FindRoot("Storm");
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->GetComponent<Rain>()->force, 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_EQ(log.Count(LogLevel::Error, "BadCourse"), 3);
  EXPECT_EQ(log.Count(LogLevel::Error, "Ghost"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Gale"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Storm"), 1);
}

}  // namespace
}  // namespace hf::test
