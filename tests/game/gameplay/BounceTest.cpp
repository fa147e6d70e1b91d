// Bounce pads and bounce balls with real physics: a two-body ragdoll stand-in
// (a 2 kg launch target and a 1 kg limb side by side) dropped onto the
// shipped pad and ball templates. Each body's velocity is sampled at the
// start of every physics step, so a push shows as the step it lands in.
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BounceBall.h"
#include "game/gameplay/BouncePad.h"
#include "game/level/Level.h"
#include "game/level/LevelPresenter.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

constexpr float kStep = float(PhysicsWorld::kFixedStep);
constexpr float kG = 9.81f;

/// Velocities of one body at the start of each physics step.
class VelocityLog : public Component {
 public:
  Rigidbody* body = nullptr;
  std::vector<Vec3> v;
  void FixedUpdate() override { v.push_back(body->velocity()); }
  /// Steps whose velocity jumped up by more than `dv` since the step before.
  int Kicks(float dv) const {
    int n = 0;
    for (size_t i = 1; i < v.size(); ++i)
      if ((v[i] - v[i - 1]).Length() > dv && v[i].y > v[i - 1].y - 0.5f) ++n;
    return n;
  }
};

class Bounce : public FlightTest {
 protected:
  struct StandIn {
    Ragdoll* ragdoll;
    Rigidbody* main;
    Rigidbody* limb;
    VelocityLog* mainLog;
    VelocityLog* limbLog;
  };

  /// A stand-in whose lower faces are `height` above `at`, dynamic and still.
  StandIn Drop(Vec3 at, float height, Vec3 velocity = {}) {
    GameObject* go = InstantiateTemplate("StandIn");
    go->transform().SetPosition(at + Vec3{0, height + 0.15f, 0});
    RunFrames(1);
    StandIn s{go->GetComponent<Ragdoll>(), Child(*go, "Main")->GetComponent<Rigidbody>(),
              Child(*go, "Limb")->GetComponent<Rigidbody>(), nullptr, nullptr};
    s.ragdoll->SetKinematic(false, false);
    for (Rigidbody* b : {s.main, s.limb}) b->SetVelocity(velocity);
    s.mainLog = go->AddComponent<VelocityLog>();
    s.mainLog->body = s.main;
    s.limbLog = go->AddComponent<VelocityLog>();
    s.limbLog->body = s.limb;
    return s;
  }
  BouncePad& Pad(Vec3 at, BouncePad::DirectionType type, BouncePad::ForceApplication application,
                 ForceMode mode, float force, float angle = 90, Quat rotation = {}) {
    GameObject* go = InstantiateTemplate("BouncePad");
    go->transform().SetPosition(at);
    go->transform().SetRotation(rotation);
    BouncePad& pad = *go->GetComponent<BouncePad>();
    pad.directionType = type;
    pad.forceApplication = application;
    pad.bounceMode = mode;
    pad.bounceForce = force;
    pad.bounceAngle = angle;
    return pad;
  }
  /// The first velocity sample that follows a push (the largest jump).
  static Vec3 AfterKick(const VelocityLog& log) {
    size_t best = 0;
    float jump = 0;
    for (size_t i = 1; i < log.v.size(); ++i)
      if (float j = (log.v[i] - log.v[i - 1]).Length(); j > jump) jump = j, best = i;
    return log.v[best];
  }
  static void ExpectNear(Vec3 got, Vec3 want, float tol, const char* what) {
    EXPECT_LT(Distance(got, want), tol)
        << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x
        << ", " << want.y << ", " << want.z << ")";
  }
};

TEST_F(Bounce, ForcedPadsPushAlongTheWorldAngleAndStopTheOtherBodies) {
  struct Case {
    const char* what;
    float angle;
    float padRoll;  // degrees about z; the pad's rotation must not matter
    Vec3 direction;
  };
  const Case cases[] = {
      {"90 degrees: straight up", 90, 0, {0, 1, 0}},
      {"90 degrees on a tilted pad: still straight up", 90, 20, {0, 1, 0}},
      {"0 degrees: along the world's forward axis", 0, 0, {0, 0, 1}},
      {"45 degrees: up and forward", 45, 0, {0, 0.7071f, 0.7071f}},
  };
  const float force = 8;
  std::vector<StandIn> standIns;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Vec3 at{4.0f * float(i) + 10, 0, 0};
    Pad(at, BouncePad::DirectionType::Forced, BouncePad::ForceApplication::ApplyToLaunchTarget,
        ForceMode::VelocityChange, force, c.angle, Quat::Euler(0, 0, c.padRoll));
    standIns.push_back(Drop(at + Vec3{0, 0.2f, 0}, 0.3f));
  }
  RunSeconds(0.6);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    StandIn& s = standIns[i];
    // The push lands as a velocity change on a body that was stopped (the
    // step's gravity, or the plate's support, comes on top).
    ExpectNear(AfterKick(*s.mainLog), c.direction * force, 0.3f, "launch target");
    // On a flat plate both bodies touch once; on a tilted one the stopped limb
    // slides and touches again, which rightly pushes again.
    if (c.padRoll == 0) {
      EXPECT_EQ(s.mainLog->Kicks(force / 2), 1) << "one push for one contact";
    }
    // The limb was stopped in the same step and got nothing but gravity.
    size_t k = 0;
    for (size_t j = 1; j < s.limbLog->v.size(); ++j)
      if (s.limbLog->v[j].Length() < 0.3f && s.limbLog->v[j - 1].Length() > 0.5f) k = j;
    EXPECT_GT(k, 0u) << "the limb was stopped";
  }
}

TEST_F(Bounce, AllBodiesShareTheForceByMassSoTheyLeaveTogether) {
  Vec3 at{10, 0, 0};
  Pad(at, BouncePad::DirectionType::Forced, BouncePad::ForceApplication::ApplyToAllBodies,
      ForceMode::Impulse, 30, 90);
  StandIn s = Drop(at + Vec3{0, 0.2f, 0}, 0.3f);
  RunSeconds(0.6);
  // 30 N s over 3 kg: every body leaves at 10 m/s, the light limb as fast as the heavy body.
  Vec3 want{0, 10 - kG * kStep, 0};
  ExpectNear(AfterKick(*s.mainLog), want, 0.05f, "main");
  ExpectNear(AfterKick(*s.limbLog), want, 0.05f, "limb");
  EXPECT_EQ(s.mainLog->Kicks(5), 1);
}

TEST_F(Bounce, ReflectPadsMirrorTheFallAndStopARagdollAtRest) {
  Vec3 at{10, 0, 0};
  Pad(at, BouncePad::DirectionType::Reflect, BouncePad::ForceApplication::ApplyToLaunchTarget,
      ForceMode::VelocityChange, 6);
  StandIn falling = Drop(at + Vec3{0, 0.2f, 0}, 1.0f);
  RunSeconds(0.8);
  ExpectNear(AfterKick(*falling.mainLog), {0, 6 - kG * kStep, 0}, 0.05f,
             "a straight fall comes back straight up with the full force");

  // A ragdoll lying still on the pad, touched again: stopped, no push.
  Vec3 still{20, 0, 0};
  BouncePad& pad =
      Pad(still, BouncePad::DirectionType::Reflect,
          BouncePad::ForceApplication::ApplyToLaunchTarget, ForceMode::VelocityChange, 6);
  StandIn resting = Drop(still + Vec3{0, 0.2f, 0}, 0.0f);
  resting.main->SetUseGravity(false);
  resting.limb->SetUseGravity(false);
  RunFrames(1);
  for (Rigidbody* b : {resting.main, resting.limb}) b->SetVelocity({});
  pad.queuedCollider = resting.main->gameObject().GetComponent<Collider>();
  RunSeconds(0.1);
  EXPECT_FALSE(pad.queuedCollider) << "served";
  EXPECT_LT(resting.main->velocity().Length(), 1e-3f);
  EXPECT_LT(resting.limb->velocity().Length(), 1e-3f);
}

TEST_F(Bounce, TwoTouchesBeforeTheNextStepGiveOnePushForTheLater) {
  Vec3 at{10, 0, 0};
  BouncePad& pad =
      Pad(at, BouncePad::DirectionType::Forced, BouncePad::ForceApplication::ApplyToLaunchTarget,
          ForceMode::VelocityChange, 8);
  // Two stand-ins side by side reach the plate in the same step.
  StandIn a = Drop(at + Vec3{-0.3f, 0.2f, 0}, 0.3f);
  StandIn b = Drop(at + Vec3{0.3f, 0.2f, 0}, 0.3f);
  ASSERT_TRUE(RunUntil([&] { return bool(pad.queuedCollider); }, 120));
  Ragdoll* queued = pad.queuedCollider->gameObject().GetComponentInParent<Ragdoll>();
  ASSERT_TRUE(queued == a.ragdoll || queued == b.ragdoll);
  StandIn& served = queued == a.ragdoll ? a : b;
  StandIn& other = queued == a.ragdoll ? b : a;
  ASSERT_TRUE(RunUntil([&] { return served.mainLog->Kicks(4) > 0; }, 3)) << "served at once";
  EXPECT_EQ(served.mainLog->Kicks(4), 1);
  EXPECT_EQ(other.mainLog->Kicks(4), 0) << "the earlier touch was replaced";
}

TEST_F(Bounce, AfterAChallengeHoopPadsNeitherPushNorAnimate) {
  ServiceLocator::Locate<Level>().mode = Level::Mode::Challenge;
  GameObject::Create("Presenter")->AddComponent<LevelPresenter>();
  MessageBroker::Default().Publish(Ball::Event::EnteredHoop{2});
  ASSERT_NE(LevelPresenter::TryGet(), nullptr);
  ASSERT_TRUE(LevelPresenter::TryGet()->ignoreBouncePad);

  Vec3 at{10, 0, 0};
  BouncePad& pad =
      Pad(at, BouncePad::DirectionType::Forced, BouncePad::ForceApplication::ApplyToLaunchTarget,
          ForceMode::VelocityChange, 8);
  StandIn s = Drop(at + Vec3{0, 0.2f, 0}, 0.3f);
  RunSeconds(0.6);
  EXPECT_EQ(s.mainLog->Kicks(4), 0);
  EXPECT_TRUE(pad.queuedCollider) << "the touch stays pending";
  EXPECT_TRUE(pad._anim->IsInState("Rest"));
}

TEST_F(Bounce, PadsSpringOnAPushAndIgnoreTheirBaseAndNonRagdolls) {
  Vec3 at{10, 0, 0};
  BouncePad& pad =
      Pad(at, BouncePad::DirectionType::Forced, BouncePad::ForceApplication::ApplyToLaunchTarget,
          ForceMode::VelocityChange, 8);
  // A plain box on the plate: recorded, never served.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetPosition(at + Vec3{0, 0.45f, 0});
  crate->AddComponent<Rigidbody>();
  crate->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  RunSeconds(0.3);
  EXPECT_EQ(pad.queuedCollider.Get(), crate->GetComponent<Collider>());
  EXPECT_TRUE(pad._anim->IsInState("Rest"));

  // A stand-in hitting only the pad's base (its side) does nothing.
  Vec3 side{20, 0, 0};
  BouncePad& sidePad =
      Pad(side, BouncePad::DirectionType::Forced, BouncePad::ForceApplication::ApplyToLaunchTarget,
          ForceMode::VelocityChange, 8);
  StandIn grazing = Drop(side + Vec3{0, -0.35f, -1.3f}, 0.0f, {0, 0, 4});
  grazing.main->SetUseGravity(false);
  grazing.limb->SetUseGravity(false);
  RunSeconds(0.5);
  EXPECT_FALSE(sidePad.queuedCollider);

  // A stand-in on the plate gets the push and the spring animation.
  StandIn s = Drop(at + Vec3{0, 1.2f, 0}, 0.5f);
  ASSERT_TRUE(RunUntil([&] { return s.mainLog->Kicks(4) == 1; }, 120));
  EXPECT_TRUE(pad._anim->IsInState("Spring"));
}

TEST_F(Bounce, ABounceBallGivesEveryBodyTheSameKickAwayFromItsCentreOnce) {
  GameObject* ball = InstantiateTemplate("BounceBall");
  Vec3 c{10, 1, 0};
  ball->transform().SetPosition(c);
  BounceBall& bumper = *ball->GetComponent<BounceBall>();
  bumper.force = 900;
  // Both bodies fall onto the top of the ball in the same step.
  StandIn s = Drop(c + Vec3{0, 0.5f, 0}, 0.5f);
  RunSeconds(0.4);
  // 900 N over 3 kg for one 0.02 s step: 6 m/s for every body, on top of its velocity.
  float dv = 900.0f / 3.0f * kStep;
  EXPECT_EQ(s.mainLog->Kicks(dv / 2), 1) << "several bodies touching give one push";
  EXPECT_EQ(s.limbLog->Kicks(dv / 2), 1);
  auto kick = [](const VelocityLog& log) {
    for (size_t i = 1; i < log.v.size(); ++i)
      if ((log.v[i] - log.v[i - 1]).Length() > 3) return log.v[i] - log.v[i - 1];
    return Vec3{};
  };
  Vec3 kMain = kick(*s.mainLog) + Vec3{0, kG * kStep, 0};
  Vec3 kLimb = kick(*s.limbLog) + Vec3{0, kG * kStep, 0};
  EXPECT_NEAR(kMain.Length(), dv, 0.6f);
  EXPECT_NEAR(kLimb.Length(), dv, 0.6f);
  // The bodies sit either side of the ball's top: pushed up and apart, mirror images.
  EXPECT_GT(kMain.y, 0.5f * dv);
  EXPECT_LT(kMain.z, -0.1f * dv);
  EXPECT_GT(kLimb.z, 0.1f * dv);
  EXPECT_NEAR(kMain.z, -kLimb.z, 0.05f);
  EXPECT_NEAR(kMain.y, kLimb.y, 0.05f);
  EXPECT_FALSE(bumper.queuedRagdoll);
}

}  // namespace
}  // namespace hf::test
