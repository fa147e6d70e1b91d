// Contacts and triggers: exactly once per beginning, fast balls through thin
// triggers and rims, the layer matrix, delivery order.
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/WorldFixtures.h"

namespace hf {
namespace {

using namespace test;

// A weightless continuous ball of radius 0.1 flying along +z from z = -1.
struct Shot {
  BodyId ball;
  ColliderId collider;
};
// The caller gets both handles because events name the collider while positions are read from the
// body. Everything but speed and layer is fixed, so the ball covers speed times the fixed step on
// each step until something stops it.
Shot Fire(PhysicsWorld& w, float speed, int layer = 0) {
  BodyDesc d;
  d.position = {0, 0, -1};
  d.useGravity = false;
  d.continuous = true;
  d.velocity = {0, 0, speed};
  Shot s;
  s.ball = w.CreateBody(d);
  s.collider = w.CreateCollider(s.ball, Sphere(0.1f, layer));
  return s;
}

// Matches the ordered pair: an event with trigger and other swapped adds nothing. Each match adds
// one, so a repeated event shows up as 2.
int Count(std::span<const TriggerEvent> events, ColliderId trigger, ColliderId other) {
  int n = 0;
  for (const TriggerEvent& e : events) n += e.trigger == trigger && e.other == other;
  return n;
}

TEST(PhysicsEvents, FastBallEntersThinTriggerExactlyOnce) {
  for (float speed : {1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 30.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    PhysicsWorld w;
    // A hoop's trigger: 5 cm thick, far thinner than a 40 m/s step of 0.8 m.
    ColliderId hoop = w.CreateCollider({}, Trigger(Box({2, 2, 0.05f})));
    Shot s = Fire(w, speed);
    int enters = 0, exits = 0;
    // Enough steps for 3 m of flight, plus five spare. At 40 m/s a step is 0.8 m, so 3 / 0.8
    // truncates to 3 and the loop runs 8 steps, taking the ball from z = -1 to 5.4, well past the
    // exit.
    const int steps = int(3 / (speed * PhysicsWorld::kFixedStep)) + 5;
    for (int i = 0; i < steps; ++i) {
      w.Step();
      // Events are read after each step and summed, so an entry reported again on a later step
      // would make the total 2.
      enters += Count(w.TriggerEnters(), hoop, s.collider);
      exits += Count(w.TriggerExits(), hoop, s.collider);
      ASSERT_TRUE(w.ContactBegins().empty()) << "a trigger never makes a contact";
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_GT(w.Position(s.ball).z, 1) << "the trigger does not stop the ball";
  }
}

TEST(PhysicsEvents, FastBallStopsAtThinRimWithOneContact) {
  for (float speed : {5.0f, 20.0f, 40.0f}) {
    SCOPED_TRACE(speed);
    PhysicsWorld w;
    // Solid and only 2 cm thick. At 40 m/s the ball's centre would go from -0.2 to 0.6 in one
    // step, clearing the plate without ever overlapping it, so only the continuous flag on the
    // ball can catch the hit.
    ColliderId rim = w.CreateCollider({}, Box({2, 2, 0.02f}));
    Shot s = Fire(w, speed);
    int begins = 0;
    for (int i = 0; i < 100; ++i) {
      w.Step();
      // The rim may be either side of the pair, so both are checked.
      for (const ContactEvent& e : w.ContactBegins()) begins += (e.a == rim || e.b == rim);
    }
    EXPECT_EQ(begins, 1);
    EXPECT_LT(w.Position(s.ball).z, 0) << "the ball did not tunnel";
  }
}

TEST(PhysicsEvents, ContactBeginCarriesPointsFromEachSide) {
  PhysicsWorld w;
  ColliderId ground = Ground(w);
  // The bottom face starts at 0.7 - 0.5 = 0.2 m above the ground. The fall takes about 0.2 s, or
  // 10 steps, which leaves most of the 150 steps for resting contact.
  BodyId box = Body(w, {0, 0.7f, 0}, Box({1, 1, 1}));
  ColliderId boxCollider{};
  int begins = 0;
  for (int i = 0; i < 150; ++i) {
    w.Step();
    for (const ContactEvent& e : w.ContactBegins()) {
      ++begins;
      // Ground was made first, so it has the lower id and is side a.
      EXPECT_EQ(e.a, ground);
      EXPECT_EQ(e.bodyB, box);
      // The ground was created without a body, so its side of the event has an empty body id.
      EXPECT_FALSE(e.bodyA);
      boxCollider = e.b;
      // Without this an event with no points would skip the loop below and pass unchecked.
      ASSERT_GT(e.pointCount, 0u);
      for (const ContactPoint& p : w.ContactPoints(e)) {
        EXPECT_EQ(p.thisCollider, ground);
        EXPECT_EQ(p.otherCollider, e.b);
        EXPECT_NEAR(p.normal.y, -1, 1e-3f) << "out of the box, towards the ground";
        EXPECT_NEAR(p.point.y, 0, 0.02f) << "on the box's bottom face";
      }
      // The ground minus the box, at impact: about sqrt(2 g 0.2 m) = 2 m/s.
      EXPECT_NEAR(e.relativeVelocity.y, 2, 0.25f);
    }
  }
  EXPECT_EQ(begins, 1) << "resting contact jitters but begins once";
  EXPECT_EQ(w.BodyOf(boxCollider), box);
}

TEST(PhysicsEvents, BeginsAreDeliveredSortedByColliderIds) {
  PhysicsWorld w;
  Ground(w);
  std::vector<BodyId> boxes;
  // Created out of order along x, so delivery sorted by position would not pass as delivery sorted
  // by id. All start 0.1 m above the ground and so land on the same step, after about 0.14 s.
  for (float x : {3.0f, -3.0f, 0.0f}) boxes.push_back(Body(w, {x, 0.6f, 0}, Box({1, 1, 1})));
  for (int i = 0; i < 30; ++i) {
    w.Step();
    auto begins = w.ContactBegins();
    if (begins.empty()) continue;
    ASSERT_EQ(begins.size(), 3u) << "they land together";
    // Comparing side b is enough: the ground is side a of each pair, being the first collider
    // made.
    for (size_t k = 1; k < begins.size(); ++k) EXPECT_LT(begins[k - 1].b.index, begins[k].b.index);
    return;
  }
  FAIL() << "no landing";
}

struct LayerCase {
  const char* name;
  bool ignorePair;
  bool moveGroundLater;  // put the ground on the ignored layer after landing
  bool triggerGround;
  // Contact begins and trigger entries added together over the whole run.
  int expectedEvents;
  // True for a trigger ground even when the pair is on, since a trigger reports the ball but does
  // not hold it up.
  bool fallsThrough;
};

TEST(PhysicsEvents, LayerMatrixDecidesContactsAndTriggers) {
  const LayerCase cases[] = {
      {"pair on: contact", false, false, false, 1, false},
      {"pair off: no contact", true, false, false, 0, true},
      {"pair on: trigger entry", false, false, true, 1, true},
      {"pair off: no trigger entry", true, false, true, 0, true},
      {"ground moved to an ignored layer", true, true, false, 1, true},
  };
  const int kBall = 8, kCourse = 9, kOther = 10;
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    LayerMatrix m;
    m.SetName(kBall, "Ball");
    // When the ground moves later, the ignored pair is ball and kOther, so the ball first lands
    // normally on kCourse.
    if (c.ignorePair) m.Set(kBall, c.moveGroundLater ? kOther : kCourse, false);
    w.SetLayers(m);
    ColliderDesc floor = Box({4, 0.2f, 4}, kCourse);
    floor.isTrigger = c.triggerGround;
    ColliderId ground = w.CreateCollider({}, floor);
    BodyId ball = Body(w, {0, 0.5f, 0}, Sphere(0.2f, kBall));
    int events = 0;
    for (int i = 0; i < 100; ++i) {
      // By step 50 the ball has long landed: it drops 0.2 m, from a bottom at 0.3 to the floor's
      // top at 0.1, in about 10 steps. The one contact is already counted, and the remaining
      // second of free fall takes it far below -1.
      if (i == 50 && c.moveGroundLater) w.SetLayer(ground, kOther);
      w.Step();
      events += int(w.ContactBegins().size() + w.TriggerEnters().size());
    }
    EXPECT_EQ(events, c.expectedEvents);
    EXPECT_EQ(w.Position(ball).y < -1, c.fallsThrough) << w.Position(ball).y;
  }
}

// Layer numbers from the layers file: too large for an int, or large enough
// to wrap into a real layer when narrowed, name no layer (one error each);
// a small one still works.
TEST(PhysicsEvents, HugeLayerNumbersInTheLayersFileNameNoLayer) {
  // The errors below are expected, so they are kept off the console; the capture still counts
  // them. The last line turns the output back on.
  Log::SetStderrEnabled(false);
  LogCapture log;
  PhysicsLayers layers;
  layers.layers = {"Default", "", "", "", "", "", "", "", "Ball"};
  // The first number does not fit in 64 bits. The second is 2^32 + 9 and would become 9 if cut to
  // 32 bits. "3" has no name in the list, yet it still works as a number.
  layers.ignore = {{"99999999999999999999", "Ball"}, {"4294967305", "Ball"}, {"3", "Ball"}};
  LayerMatrix m = layers.ToMatrix("config/PhysicsLayers.json");
  EXPECT_EQ(log.Count(LogLevel::Error, "is not a pair of known layers"), 2);
  EXPECT_FALSE(m.Collides(3, 8));
  EXPECT_TRUE(m.Collides(9, 8)) << "4294967305 must not wrap to layer 9";

  // The same rule for numbers in JSON. The negative one is 9 - 2^32, which also becomes 9 when cut
  // to 32 bits.
  nlohmann::json j = {{"ignore", {{4294967305ull, 8}, {-4294967287ll, 8}}}};
  m = LayerMatrix::FromJson(j, "inline");
  EXPECT_TRUE(m.Collides(9, 8));
  // The capture keeps counting from above: two errors from the names plus two from here.
  EXPECT_EQ(log.Count(LogLevel::Error, "is not a pair of known layers"), 4);
  Log::SetStderrEnabled(true);
}

TEST(PhysicsEvents, TriggerOnABodySeesStaticColliders) {
  // A kinematic body carrying a trigger, moved across a static post.
  PhysicsWorld w;
  ColliderId post = w.CreateCollider({}, Box({0.2f, 2, 0.2f}));
  BodyDesc d;
  d.kinematic = true;
  d.position = {0, 0, -2};
  BodyId carrier = w.CreateBody(d);
  ColliderId sensor = w.CreateCollider(carrier, Trigger(Sphere(0.3f)));
  int enters = 0;
  for (int i = 1; i <= 100; ++i) {
    // Moves 4 cm a step from z = -2 to 2. Sensor and post overlap while the centre is within 0.3 +
    // 0.1 = 0.4 m of the origin, about 20 steps, and only the first may report an entry.
    w.MovePosition(carrier, {0, 0, -2 + 0.04f * i});
    w.Step();
    enters += Count(w.TriggerEnters(), sensor, post);
  }
  EXPECT_EQ(enters, 1);
}

TEST(PhysicsEvents, DestroyedColliderLeavesNoExit) {
  PhysicsWorld w;
  ColliderId zone = w.CreateCollider({}, Trigger(Box({2, 2, 2})));
  // Starts inside the zone without gravity, so the entry comes from the overlap itself and not
  // from movement.
  BodyId ball = Body(w, {0, 0, 0}, Sphere(0.2f), 1, false);
  w.Step();
  ASSERT_EQ(w.TriggerEnters().size(), 1u);
  // The ball's collider goes with its body. The pair is dropped silently, so no exit event names a
  // collider that no longer exists.
  w.DestroyBody(ball);
  w.Step();
  EXPECT_TRUE(w.TriggerExits().empty());
  EXPECT_TRUE(w.IsValid(zone));
}

}  // namespace
}  // namespace hf
