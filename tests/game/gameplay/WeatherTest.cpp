// Wind and rain zones on real bodies, one physics step per frame and no
// gravity, so a push shows as the change of velocity between two steps and
// can be checked against the force-mode formulas by hand: the rain's
// timetable across phase boundaries, the 15-collider limit of its box, and
// the time freeze that stops both zones and their effects for good.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/Rain.h"
#include "game/gameplay/Wind.h"
#include "game/level/Powerup.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

constexpr float kStep = float(PhysicsWorld::kFixedStep);

class Weather : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    runner_->SetFrameSeconds(Time::FixedDeltaTime());  // one physics step per frame
  }
  /// A still, weightless ball of `mass` kg at `at` with `colliders` spheres
  /// of 5 cm side by side (small, so that neighbours never touch).
  Rigidbody* Ball(Vec3 at, float mass = 2, int colliders = 1) {
    GameObject* go = GameObject::Create("Ball");
    go->transform().SetPosition(at);
    for (int i = 0; i < colliders; ++i) {
      auto* sphere = go->AddComponent<SphereCollider>();
      sphere->SetRadius(0.05f);
      sphere->SetCenter({0, 0, 0.2f * float(i)});
    }
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    return body;
  }
  Wind& MakeWind(Vec3 at, float angle, float force, ForceMode mode, float radius = 2) {
    GameObject* go = GameObject::Create("Wind");
    go->transform().SetPosition(at);
    Wind* w = go->AddComponent<Wind>();
    w->angle = angle;
    w->force = force;
    w->forceMode = mode;
    w->radius = radius;
    return *w;
  }
  /// A rain object at `at` whose box reaches 4 m down; `phases` as (on, seconds).
  Rain& MakeRain(Vec3 at, float force, ForceMode mode,
                 std::vector<Rain::Phase> phases = {{true, 100}}) {
    GameObject* go = GameObject::Create("Rain");
    go->SetActive(false);
    go->transform().SetPosition(at);
    Rain* r = go->AddComponent<Rain>();
    r->width = 4;
    r->depth = 2;
    r->length = 4;
    r->force = force;
    r->forceMode = mode;
    r->phases = std::move(phases);
    go->SetActive(true);
    return *r;
  }
  /// The change of velocity one physics step gives `body`.
  Vec3 OneStep(Rigidbody* body) {
    const Vec3 before = body->velocity();
    RunFrames(1);
    return body->velocity() - before;
  }
  static void Freeze() {
    MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::FreezeTime});
  }
  static void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
  }
};

// Force F on a body of mass m, per physics step: continuous force F dt / m,
// acceleration F dt, impulse F / m, velocity change F.
struct ModeCase {
  ForceMode mode;
  float dv;  // for F = 10 on a 2 kg body
};
const ModeCase kModes[] = {{ForceMode::Force, 10 * kStep / 2},
                           {ForceMode::Acceleration, 10 * kStep},
                           {ForceMode::Impulse, 10.0f / 2},
                           {ForceMode::VelocityChange, 10}};

TEST_F(Weather, WindAndRainPushByTheirForceMode) {
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(int(c.mode));
    Rigidbody* blown = Ball({0, 0, 0});
    Wind& wind = MakeWind({0, 0, 0}, 30, 10, c.mode);
    RunFrames(1);  // everything has started; the first push is under way
    const float a = 30 * 0.017453292f;
    ExpectNear(OneStep(blown), Vec3{0, std::sin(a), std::cos(a)} * c.dv, "wind");
    Destroy(&wind.gameObject());
    Destroy(&blown->gameObject());

    Rigidbody* pressed = Ball({0, 50, 0});
    Rain& rain = MakeRain({0, 52, 0}, 10, c.mode);
    RunFrames(2);  // the first frame reads the phase: on from the second step
    ExpectNear(OneStep(pressed), Vec3{0, -c.dv, 0}, "rain");
    Destroy(&rain.gameObject());
    Destroy(&pressed->gameObject());
    RunFrames(1);
  }
}

TEST_F(Weather, WindPushesOncePerColliderAndIgnoresItsRotationAndOutsiders) {
  Rigidbody* twoColliders = Ball({0, 0, 0}, 1, 2);
  Rigidbody* outside = Ball({0, 0, 5}, 1);
  Wind& wind = MakeWind({0, 0, 0}, 90, 1, ForceMode::VelocityChange, 2);
  wind.transform().SetRotation(Quat::Euler(0, 0, 70));  // the zone's turn does not enter
  RunFrames(1);
  ExpectNear(OneStep(twoColliders), {0, 2, 0}, "one push per collider, straight up");
  ExpectNear(OneStep(outside), {0, 0, 0}, "beyond the radius");
}

TEST_F(Weather, WindGrowsItsBufferInsteadOfMissingColliders) {
  const int n = int(Wind::kInitialCapacity) + 8;
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < n; ++i)
    bodies.push_back(Ball({0, 0.15f * float(i % 10), 0.15f * float(i / 10)}));
  Wind& wind = MakeWind({0, 0, 0}, 0, 1, ForceMode::VelocityChange, 3);
  RunFrames(2);
  for (Rigidbody* b : bodies) EXPECT_NEAR(b->velocity().z, 2.0f, 1e-3f);
  EXPECT_GE(wind.queryCapacity(), size_t(n));
}

TEST_F(Weather, RainPressesOnlyFifteenCollidersAStep) {
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 20; ++i)
    bodies.push_back(Ball({0, 49.0f + 0.05f * float(i % 4), -1.5f + 0.15f * float(i)}, 1));
  MakeRain({0, 52, 0}, 1, ForceMode::VelocityChange);
  RunFrames(2);
  std::vector<Vec3> before;
  for (Rigidbody* b : bodies) before.push_back(b->velocity());
  RunFrames(1);
  int pushed = 0;
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->velocity().y < before[i].y - 0.5f) ++pushed;
  EXPECT_EQ(pushed, Rain::colliderCacheSize);
}

TEST_F(Weather, RainTimetableCarriesTheRemainderOnePhasePerFrame) {
  // Frames of 0.25 s: on for 0.5 s, off for 0.25 s. The switch shows one
  // frame after a phase has run out, the time left over carries on.
  runner_->SetFrameSeconds(0.25);
  Rain& rain = MakeRain({0, 52, 0}, 1, ForceMode::Force, {{true, 0.5f}, {false, 0.25f}});
  EXPECT_FALSE(rain.isOn);  // nothing before its first frame
  struct Expect {
    bool on;
    int phase;
    float time;
  };
  // State after each frame (the frame's own time is added at its end).
  const Expect frames[] = {{true, 0, 0.25f}, {true, 0, 0.5f},  {true, 1, 0.25f}, {false, 0, 0.25f},
                           {true, 0, 0.5f},  {true, 1, 0.25f}, {false, 0, 0.25f}};
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    RunFrames(1);
    EXPECT_EQ(rain.isOn, frames[i].on);
    EXPECT_EQ(rain.currentPhase, frames[i].phase);
    EXPECT_NEAR(rain.phaseTime, frames[i].time, 1e-5f);
  }
  // A frame longer than a whole phase still moves on by one phase only, and
  // keeps the remainder of the phase it leaves.
  runner_->SetFrameSeconds(0.2);
  Rain& slow = MakeRain({0, 80, 0}, 1, ForceMode::Force, {{true, 0.1f}, {false, 0.05f}});
  RunFrames(1);  // on, 0.2 s into phase 0
  RunFrames(1);  // 0.2 >= 0.1: remainder 0, phase 1, then + 0.2
  EXPECT_TRUE(slow.isOn);
  EXPECT_EQ(slow.currentPhase, 1);
  EXPECT_NEAR(slow.phaseTime, 0.2f, 1e-5f);
  RunFrames(1);  // off is read; 0.2 mod 0.05 = 0 (to rounding), back to phase 0
  EXPECT_FALSE(slow.isOn);
  EXPECT_EQ(slow.currentPhase, 0);
}

TEST_F(Weather, RainEffectFollowsThePhasesAndAZoneWithoutPhasesIsLeftAlone) {
  runner_->SetFrameSeconds(0.25);
  Rain& rain = MakeRain({0, 52, 0}, 1, ForceMode::Force, {{true, 0.25f}, {false, 0.25f}});
  auto* drops = rain.gameObject().AddComponent<ParticleSystem>();
  drops->settings.playOnStart = false;
  drops->ApplySettings();
  rain.particleSystem = drops;
  RunFrames(1);
  EXPECT_TRUE(drops->isEmitting());
  RunFrames(2);  // off is read in the second frame after the switch
  EXPECT_FALSE(drops->isEmitting());

  Rain& dry = MakeRain({0, 80, 0}, 1, ForceMode::VelocityChange, {});
  Rigidbody* under = Ball({0, 78, 0});
  auto* effect = dry.gameObject().AddComponent<ParticleSystem>();
  dry.particleSystem = effect;
  RunFrames(3);
  EXPECT_FALSE(dry.isOn);
  EXPECT_NEAR(under->velocity().y, 0, 1e-4f);
  EXPECT_TRUE(effect->isEmitting());  // as the scene set it up (playOnStart)
}

TEST_F(Weather, TimeFreezeStopsBothZonesAndTheirEffectsForGood) {
  Rigidbody* blown = Ball({0, 0, 0});
  Wind& wind = MakeWind({0, 0, 0}, 0, 1, ForceMode::VelocityChange);
  auto* gusts = wind.gameObject().AddComponent<ParticleSystem>();
  auto* fan = wind.gameObject().AddComponent<Animator>();
  wind.particleSystem = gusts;
  wind.animation = fan;
  Rigidbody* pressed = Ball({0, 50, 0});
  Rain& rain = MakeRain({0, 52, 0}, 1, ForceMode::VelocityChange, {{true, 0.1f}, {false, 0.1f}});
  auto* drops = rain.gameObject().AddComponent<ParticleSystem>();
  rain.particleSystem = drops;
  RunFrames(3);
  ASSERT_GT(blown->velocity().z, 0.5f);
  ASSERT_LT(pressed->velocity().y, -0.5f);

  Freeze();
  const Vec3 blownAt = blown->velocity(), pressedAt = pressed->velocity();
  const int phase = rain.currentPhase;
  const float phaseTime = rain.phaseTime;
  RunFrames(30);
  ExpectNear(blown->velocity(), blownAt, "wind after the freeze");
  ExpectNear(pressed->velocity(), pressedAt, "rain after the freeze");
  EXPECT_EQ(rain.currentPhase, phase);
  EXPECT_EQ(rain.phaseTime, phaseTime);
  EXPECT_TRUE(gusts->isPaused());
  EXPECT_TRUE(drops->isPaused());
  EXPECT_FALSE(fan->enabled());
}

}  // namespace
}  // namespace hf::test
