// Joints: a fixed joint holds until destroyed; limited joints keep their
// limits; linked bodies do not collide.
#include <gtest/gtest.h>

#include "tests/engine/physics/WorldFixtures.h"

namespace hf {
namespace {

using namespace test;

TEST(PhysicsJoints, FixedJointHoldsTheBallUntilDestroyed) {
  PhysicsWorld w;
  BodyDesc hd;
  hd.kinematic = true;
  hd.position = {0, 2, 0};
  BodyId hand = w.CreateBody(hd);
  w.CreateCollider(hand, Box({0.1f, 0.1f, 0.1f}));
  BodyId ball = Body(w, {0, 2, 0.2f}, Sphere(0.1f), 0.5f);
  JointId grip = w.CreateFixedJoint(hand, ball);
  ASSERT_TRUE(w.IsValid(grip));

  const float speed = 3;
  int step = 0;
  for (; step < 40; ++step) {
    w.MovePosition(hand, {0, 2 + speed * 0.02f * (step + 1), 0});
    w.Step();
    // The ball lags a little while the hand picks up speed, then rides along.
    const Vec3 offset = w.Position(ball) - w.Position(hand);
    ASSERT_TRUE(Near(offset, {0, 0, 0.2f}, step < 5 ? 0.02f : 0.005f)) << step << offset;
  }
  EXPECT_NEAR(w.Velocity(ball).y, speed, 0.1f);

  w.DestroyJoint(grip);
  EXPECT_FALSE(w.IsValid(grip));
  const Vec3 released = w.Position(ball);
  for (int i = 0; i < 25; ++i) w.Step();  // the hand stops; the ball flies on
  const float t = 0.5f;
  EXPECT_NEAR(w.Position(ball).y, released.y + speed * t - 0.5f * 9.81f * t * t, 0.1f);
  EXPECT_NEAR(w.Velocity(ball).y, speed - 9.81f * t, 0.05f);
  EXPECT_NEAR(w.Position(hand).y, 2 + speed * 0.02f * 40, 1e-4f);
}

TEST(PhysicsJoints, DestroyingABodyRemovesItsJoints) {
  PhysicsWorld w;
  BodyId a = Body(w, {0, 0, 0}, Sphere(0.2f));
  BodyId b = Body(w, {0, 1, 0}, Sphere(0.2f));
  JointId j = w.CreateFixedJoint(a, b);
  w.DestroyBody(a);
  EXPECT_FALSE(w.IsValid(j));
  w.Step();
  EXPECT_LT(w.Velocity(b).y, 0);
}

struct LimitCase {
  const char* name;
  Vec3 lower, upper;  // degrees
  Vec3 spin;          // angular acceleration driving the lower body into the limit (rad/s^2)
  int axis;           // the axis whose limit is tested
  float limit;        // degrees
};

// Angle of rotation q about one axis, for rotations mostly about that axis.
float AxisAngle(Quat q, int axis) {
  const float c[3] = {q.x, q.y, q.z};
  return 2 * std::atan2(c[axis], q.w) * kRad2Deg;
}

TEST(PhysicsJoints, LimitedJointStopsAtItsLimits) {
  const LimitCase cases[] = {
      {"knee bends forward only", {0, 0, 0}, {90, 0, 0}, {40, 0, 0}, 0, 90},
      {"knee does not bend backwards", {0, 0, 0}, {90, 0, 0}, {-40, 0, 0}, 0, 0},
      {"shoulder swing up to 45", {-45, -45, -45}, {45, 45, 45}, {0, 0, 40}, 2, 45},
      {"asymmetric twist", {-10, 0, 0}, {60, 0, 0}, {-40, 0, 0}, 0, -10},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    w.SetGravity({});
    BodyDesc ud;
    ud.kinematic = true;
    BodyId upper = w.CreateBody(ud);
    w.CreateCollider(upper, Box({0.2f, 0.6f, 0.2f}));
    BodyId lower = Body(w, {0, -0.6f, 0}, Box({0.2f, 0.6f, 0.2f}));
    LimitedJointDesc jd;
    jd.anchor = {0, -0.3f, 0};
    jd.lowerLimit = c.lower;
    jd.upperLimit = c.upper;
    w.CreateLimitedJoint(upper, lower, jd);
    for (int i = 0; i < 100; ++i) {
      w.AddTorque(lower, c.spin, ForceMode::Acceleration);
      w.Step();
      const Vec3 anchorOnLower = w.Position(lower) + w.Rotation(lower) * Vec3{0, 0.3f, 0};
      ASSERT_TRUE(Near(anchorOnLower, {0, -0.3f, 0}, 0.02f)) << "the joint does not stretch";
    }
    // Bullet stops a limb about one step's motion short of the limit under a
    // steady load; this load moves it well under a degree per step.
    EXPECT_NEAR(AxisAngle(w.Rotation(lower), c.axis), c.limit, 1.5f);
  }
}

TEST(PhysicsJoints, LinkedBodiesDoNotCollide) {
  PhysicsWorld w;
  w.SetGravity({});
  // Two overlapping capsules, like a thigh and a shin at the knee.
  ColliderDesc cap;
  cap.shape = ShapeType::Capsule;
  cap.radius = 0.1f;
  cap.height = 0.6f;
  BodyId thigh = Body(w, {0, 0, 0}, cap);
  BodyId shin = Body(w, {0, -0.45f, 0}, cap);
  LimitedJointDesc jd;
  jd.anchor = {0, -0.25f, 0};
  w.CreateLimitedJoint(thigh, shin, jd);
  for (int i = 0; i < 50; ++i) {
    w.Step();
    ASSERT_TRUE(w.ContactBegins().empty());
  }
  EXPECT_TRUE(Near(w.Velocity(thigh), {}, 1e-3f)) << "no push-out between them";
}

}  // namespace
}  // namespace hf
