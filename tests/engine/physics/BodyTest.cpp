// Bodies: force modes, explosions, gravity, kinematic moves and switches,
// axis locks, mass properties, sleeping.
#include <gtest/gtest.h>

#include "tests/engine/physics/WorldFixtures.h"

namespace hf {
namespace {

using namespace test;

// Fifty steps make one second, so this is 0.02 s, the dt behind the expected values below.
constexpr float kDt = PhysicsWorld::kFixedStep;

// A weightless 1 m cube of 2 kg: inertia 2 * (1 + 1) / 12 = 1/3 about every axis.
BodyId FloatingCube(PhysicsWorld& w, AxisLocks locks = {}) {
  BodyId b = Body(w, {0, 5, 0}, Box({1, 1, 1}), 2, false);
  w.SetLocks(b, locks);
  return b;
}

// Shared by the force and torque tables, so expected is a linear velocity in one and an angular
// velocity in the other.
struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec3 input;
  AxisLocks locks;
  Vec3 expected;  // change over one step, worked out by hand
};

// With 2 kg and dt 0.02, a force of 10 gives 10 * 0.02 / 2 = 0.1, while an impulse of 10 gives 10
// / 2 = 5. In the locked case the y part is dropped and z still gets 4 / 2 = 2.
TEST(PhysicsBody, ForceModesChangeVelocityByHandComputedAmount) {
  const ForceCase cases[] = {
      {"force: F dt / m", ForceMode::Force, {10, 0, 0}, {}, {0.1f, 0, 0}},
      {"acceleration: F dt", ForceMode::Acceleration, {10, 0, 0}, {}, {0.2f, 0, 0}},
      {"impulse: F / m", ForceMode::Impulse, {10, 0, 0}, {}, {5, 0, 0}},
      {"velocity change: F", ForceMode::VelocityChange, {10, 0, 0}, {}, {10, 0, 0}},
      {"impulse with y locked", ForceMode::Impulse, {0, 10, 4}, {.positionY = true}, {0, 0, 2}},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    BodyId b = FloatingCube(w, c.locks);
    w.AddForce(b, c.input, c.mode);
    EXPECT_EQ(w.Velocity(b), Vec3{}) << "the change waits for the step";
    w.Step();
    EXPECT_TRUE(Near(w.Velocity(b), c.expected, 1e-4f)) << w.Velocity(b);
    w.Step();  // applied once, not every step
    EXPECT_TRUE(Near(w.Velocity(b), c.expected, 1e-4f)) << w.Velocity(b);
  }
}

// Dividing by an inertia of 1/3 multiplies by 3: a torque of 3 over one step gives 3 * 0.02 * 3 =
// 0.18, and as an impulse 3 * 3 = 9. The two modes that ignore inertia leave that factor out.
TEST(PhysicsBody, TorqueModesChangeAngularVelocityByHandComputedAmount) {
  const ForceCase cases[] = {
      {"force: T dt / I", ForceMode::Force, {0, 0, 3}, {}, {0, 0, 0.18f}},
      {"acceleration: T dt", ForceMode::Acceleration, {0, 0, 3}, {}, {0, 0, 0.06f}},
      {"impulse: T / I", ForceMode::Impulse, {0, 0, 3}, {}, {0, 0, 9}},
      {"velocity change: T", ForceMode::VelocityChange, {0, 0, 3}, {}, {0, 0, 3}},
      {"impulse with z rotation locked",
       ForceMode::Impulse,
       {0, 3, 3},
       {.rotationZ = true},
       {0, 9, 0}},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    BodyId b = FloatingCube(w, c.locks);
    w.AddTorque(b, c.input, c.mode);
    EXPECT_EQ(w.AngularVelocity(b), Vec3{});
    w.Step();
    EXPECT_TRUE(Near(w.AngularVelocity(b), c.expected, 1e-3f)) << w.AngularVelocity(b);
  }
}

TEST(PhysicsBody, LockedPositionAxisStaysPutUnderContact) {
  // A ball locked in x rolls down a slope that would push it sideways.
  PhysicsWorld w;
  // An empty body handle makes a static collider, which is then posed directly through
  // SetStaticPose.
  ColliderId slope = w.CreateCollider({}, Box({4, 0.2f, 4}));
  w.SetStaticPose(slope, {0, 0, 0}, Quat::Euler(0, 0, 20) * Quat::Euler(20, 0, 0));
  BodyId ball = Body(w, {0.3f, 1, 0}, Sphere(0.2f));
  w.SetLocks(ball, {.positionX = true});
  Steps(w, 60);
  // The start value must survive 60 steps of contact, so a lock that merely cancelled velocity
  // after the move would drift and fail here.
  EXPECT_FLOAT_EQ(w.Position(ball).x, 0.3f);
  EXPECT_EQ(w.Velocity(ball).x, 0);
  EXPECT_LT(w.Position(ball).y, 0.9f) << "it still moves in the other axes";
}

struct ExplosionCase {
  const char* name;
  Vec3 bodyAt;
  float radius, upwards;
  ForceMode mode;
  Vec3 expected;  // velocity change of a 1 kg body for a force of 10
};

TEST(PhysicsBody, ExplosionForceFallsOffLinearlyToTheRadius) {
  // Half way to the radius the strength is 10 * (1 - 2/4) = 5. The upwards modifier of 2 lowers
  // the apparent centre to y = -2, so the push points along (0, 2, 2), and each component is 5 *
  // sqrt(0.5). The falloff still uses the distance to the real centre.
  const float h = 5 * std::sqrt(0.5f);
  const ExplosionCase cases[] = {
      {"inside, half way", {0, 0, 2}, 4, 0, ForceMode::Impulse, {0, 0, 5}},
      {"at the radius", {0, 0, 4}, 4, 0, ForceMode::Impulse, {0, 0, 0}},
      {"outside", {0, 0, 5}, 4, 0, ForceMode::Impulse, {0, 0, 0}},
      {"radius 0 is full force anywhere", {0, 0, 5}, 0, 0, ForceMode::Impulse, {0, 0, 10}},
      {"upwards modifier tilts the push", {0, 0, 2}, 4, 2, ForceMode::Impulse, {0, h, h}},
      {"as a force over one step", {0, 0, 2}, 4, 0, ForceMode::Force, {0, 0, 5 * kDt}},
  };
  for (const ExplosionCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    // Distance is measured to the body's centre, not its surface: the sphere centred at 4 reaches
    // in to 3.5, yet the expected push there is zero.
    BodyId b = Body(w, c.bodyAt, Sphere(0.5f), 1, false);
    w.AddExplosionForce(b, 10, {0, 0, 0}, c.radius, c.upwards, c.mode);
    w.Step();
    EXPECT_TRUE(Near(w.Velocity(b), c.expected, 1e-4f)) << w.Velocity(b);
  }
}

TEST(PhysicsBody, FreeFallMatchesTheAnalyticResultWithinTheStepError) {
  PhysicsWorld w;
  BodyId b = Body(w, {0, 100, 0}, Sphere(0.5f));
  const int steps = 50;  // one second
  Steps(w, steps);
  const float t = steps * kDt, g = 9.81f;
  EXPECT_NEAR(w.Velocity(b).y, -g * t, 1e-3f);
  // Semi-implicit Euler falls ahead of 1/2 g t^2 by g dt t / 2.
  const float analytic = 100 - 0.5f * g * t * t;
  // After one second the tolerance is 0.5 * 9.81 * 0.02 * 1, about 0.098 m, plus a little for
  // rounding. The next check fixes the sign: the simulated body must be the lower one.
  EXPECT_NEAR(w.Position(b).y, analytic, 0.5f * g * kDt * t + 1e-3f);
  EXPECT_LT(w.Position(b).y, analytic);
}

TEST(PhysicsBody, KinematicMoverPushesDynamicBox) {
  PhysicsWorld w;
  BodyDesc kd;
  kd.kinematic = true;
  BodyId mover = w.CreateBody(kd);
  w.CreateCollider(mover, Box({1, 1, 1}));
  BodyId box = Body(w, {0, 0, 1.2f}, Box({1, 1, 1}), 1, false);
  const float speed = 2;
  for (int i = 1; i <= 50; ++i) {
    // The target is computed from the step index rather than added up, so rounding does not build
    // up, and it is given again before each step.
    w.MovePosition(mover, {0, 0, speed * kDt * i});
    w.Step();
    ASSERT_NEAR(w.Position(mover).z, speed * kDt * i, 1e-4f) << "the target is reached in the step";
  }
  EXPECT_NEAR(w.Velocity(mover).z, speed, 1e-3f);
  // Two 1 m boxes in contact have centres 1 m apart, so 0.95 leaves 5 cm for solver overlap.
  EXPECT_GE(w.Position(box).z, w.Position(mover).z + 0.95f) << "pushed ahead, not passed through";
  EXPECT_GT(w.Velocity(box).z, 0.5f * speed);
  // The 0.2 m gap closes after about five steps at 2 m/s, so by step 50 the touch is old and must
  // not be reported as new.
  EXPECT_EQ(w.ContactBegins().size(), 0u) << "only the first touch begins a contact";
}

TEST(PhysicsBody, SwitchingToKinematicAndBackKeepsTheBodyInTheWorldWithGravity) {
  // Both starting states are covered because a body created kinematic has to gain gravity on its
  // first switch to dynamic, while one created dynamic has to get it back.
  for (bool startKinematic : {false, true}) {
    SCOPED_TRACE(startKinematic ? "created kinematic" : "created dynamic");
    PhysicsWorld w;
    BodyDesc d;
    d.position = {0, 10, 0};
    d.kinematic = startKinematic;
    BodyId b = w.CreateBody(d);
    w.CreateCollider(b, Sphere(0.5f));
    Steps(w, 5);
    w.SetKinematic(b, true);
    const Vec3 held = w.Position(b);
    Steps(w, 10);
    EXPECT_EQ(w.Position(b), held);
    w.SetKinematic(b, false);
    EXPECT_FALSE(w.IsKinematic(b));
    Steps(w, 10);
    // Ten steps from rest give 9.81 * 0.2 = 1.962 m/s. Speed gained in the first five steps must
    // not come back after the kinematic spell, or the dynamic case would reach about 2.94.
    EXPECT_NEAR(w.Velocity(b).y, -9.81f * 10 * kDt, 1e-3f);
    EXPECT_EQ(w.BodyCount(), 1);
  }
}

TEST(PhysicsBody, UseGravityOffFloats) {
  PhysicsWorld w;
  BodyId b = Body(w, {0, 3, 0}, Sphere(0.5f));
  w.SetUseGravity(b, false);
  Steps(w, 20);
  EXPECT_EQ(w.Position(b).y, 3);
  w.SetUseGravity(b, true);
  Steps(w, 1);
  EXPECT_LT(w.Velocity(b).y, 0);
}

TEST(PhysicsBody, CentreOfMassComesFromCollidersOrIsSet) {
  PhysicsWorld w;
  BodyDesc d;
  d.position = {1, 0, 0};
  d.rotation = Quat::AngleAxis(90, Vec3::Up());  // local z -> world x
  d.useGravity = false;
  BodyId b = w.CreateBody(d);
  ColliderDesc near = Sphere(0.5f), far = Sphere(0.5f);
  far.center = {0, 0, 2};
  w.CreateCollider(b, near);
  w.CreateCollider(b, far);
  // Equal spheres at local z 0 and 2 balance at z = 1. The quarter turn maps that to world x, so
  // the world centre is 1 + 1 = 2.
  EXPECT_TRUE(Near(w.CenterOfMass(b), {0, 0, 1}, 1e-5f));
  EXPECT_TRUE(Near(w.WorldCenterOfMass(b), {2, 0, 0}, 1e-5f));
  EXPECT_TRUE(Near(w.Position(b), {1, 0, 0}, 1e-5f)) << "the pivot does not move";

  w.SetCenterOfMass(b, {0, 0, 2});
  EXPECT_TRUE(Near(w.WorldCenterOfMass(b), {3, 0, 0}, 1e-5f));
  // A push through the centre of mass does not turn the body.
  w.AddForceAtPosition(b, {0, 0, 5}, w.WorldCenterOfMass(b), ForceMode::Impulse);
  w.Step();
  EXPECT_TRUE(Near(w.AngularVelocity(b), {}, 1e-5f));
  // Resetting goes back to the centre derived from the colliders, discarding the value set by
  // hand.
  w.ResetCenterOfMass(b);
  EXPECT_TRUE(Near(w.CenterOfMass(b), {0, 0, 1}, 1e-5f));
}

TEST(PhysicsBody, SleepDoesNotFakeRestForASlowRoller) {
  // Bullet's default thresholds would freeze a ball rolling at 0.5 m/s after
  // two seconds, and a rest check would then pass while it still rolls.
  PhysicsWorld w;
  Ground(w);
  BodyId ball = Body(w, {0, 0.5f, 0}, Sphere(0.5f));
  w.SetVelocity(ball, {0, 0, 0.5f});
  w.SetAngularVelocity(ball, {1, 0, 0});  // rolling without slipping
  // 200 steps are four seconds, twice the time after which the default thresholds would act.
  Steps(w, 200);
  EXPECT_FALSE(w.IsSleeping(ball));
  EXPECT_GT(w.Velocity(ball).z, 0.4f);
}

TEST(PhysicsBody, SleepAndWakeUp) {
  PhysicsWorld w;
  BodyId b = Body(w, {0, 5, 0}, Sphere(0.5f));
  Steps(w, 5);
  w.Sleep(b);
  EXPECT_TRUE(w.IsSleeping(b));
  // Sleeping must also clear the fall speed gathered in the five steps before it, so that waking
  // starts from rest.
  EXPECT_EQ(w.Velocity(b), Vec3{});
  const Vec3 at = w.Position(b);
  Steps(w, 10);
  EXPECT_EQ(w.Position(b), at);
  w.WakeUp(b);
  Steps(w, 1);
  EXPECT_FALSE(w.IsSleeping(b));
  EXPECT_LT(w.Position(b).y, at.y);
}

TEST(PhysicsBody, RestingBoxFallsAsleepOnlyWhenStill) {
  PhysicsWorld w;
  Ground(w);
  BodyId box = Body(w, {0, 1, 0}, Box({1, 1, 1}));
  bool slept = false;
  // Waits up to 500 steps, ten seconds, since the exact step at which the box settles is not part
  // of the contract.
  for (int i = 0; i < 500 && !slept; ++i) {
    w.Step();
    slept = w.IsSleeping(box);
  }
  EXPECT_TRUE(slept);
  EXPECT_NEAR(w.Position(box).y, 0.5f, 0.02f);
}

TEST(PhysicsBody, InvalidHandlesAreLoggedAndIgnored) {
  PhysicsWorld w;
  BodyId b = Body(w, {}, Sphere(0.5f));
  w.DestroyBody(b);
  LogCapture log;
  Log::SetStderrEnabled(false);
  w.AddForce(b, {1, 0, 0});
  EXPECT_EQ(w.Velocity(b), Vec3{});
  // A destroyed handle is refused, unlike an empty one, which would make a static collider.
  EXPECT_FALSE(w.CreateCollider(b, Sphere(1)));
  Log::SetStderrEnabled(true);
  // One error for each of the three calls above: AddForce, Velocity and CreateCollider. IsValid
  // comes after the count, so it plays no part in it.
  EXPECT_EQ(log.Count(LogLevel::Error, "invalid body"), 3);
  EXPECT_FALSE(w.IsValid(b));
}

}  // namespace
}  // namespace hf
