// The 2D world as the prize wheel uses it: a pinned dynamic wheel with
// trigger pegs turning past a pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics2d/PhysicsWorld2D.h"

namespace hf {
namespace {

// Counts the trigger events that pegs raise as they sweep past a fixed pointer, then checks how
// sleep and fixture removal affect them. Each test builds its own Wheel, so no state carries over,
// and drives it by setting a negative angular velocity and calling Step. The enter and exit lists
// are read right after a step, because they describe that step alone.
constexpr int kPegs = 8;
constexpr float kPegStep = 360.0f / kPegs;

struct Wheel {
  PhysicsWorld2D world;
  Body2DId wheel;
  Fixture2DId pointer;
  std::vector<Fixture2DId> pegs;

  // Pegs on a 1 m rim; the pointer sits at the top. The wheel starts half a
  // peg spacing before the first peg reaches the pointer (turning clockwise).
  explicit Wheel(bool solidPointer) {
    Body2DDesc wd;
    wd.pinned = true;
    wd.angle = kPegStep / 2;
    wheel = world.CreateBody(wd);
    Fixture2DDesc disc;
    disc.shape = Shape2DType::Circle;
    disc.radius = 0.8f;
    world.CreateFixture(wheel, disc);
    for (int k = 0; k < kPegs; ++k) {
      // Peg 0 sits at 90 degrees on the body and peg 2 at 180. With the wheel's starting angle of
      // 22.5, peg 0 begins at 112.5 in the world, and clockwise turning brings the pegs to the
      // pointer in index order.
      const float a = (90 + k * kPegStep) * kDeg2Rad;
      Fixture2DDesc peg;
      peg.size = {0.06f, 0.06f};
      peg.center = {std::cos(a), std::sin(a)};
      peg.isTrigger = true;
      pegs.push_back(world.CreateFixture(wheel, peg));
    }
    Body2DDesc pd;
    pd.type = Body2DType::Static;
    pd.position = {0, 1};
    Body2DId p = world.CreateBody(pd);
    Fixture2DDesc tip;
    tip.size = {0.06f, 0.2f};
    // Pegs are triggers either way, so events are expected against a solid pointer as well as a
    // trigger one.
    tip.isTrigger = !solidPointer;
    pointer = world.CreateFixture(p, tip);
  }
};

TEST(PhysicsWheel, EachPegPassingThePointerEntersOnce) {
  struct Case {
    float speed;  // rad/s, clockwise
    int pegsPassed;
    bool solidPointer;
  };
  const Case cases[] = {{2, 1, false}, {2, 3, true}, {5, 4, false}, {7, 8, false}, {7, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " rad/s, " << c.pegsPassed << " pegs");
    Wheel w(c.solidPointer);
    // Turn until the pointer is half way between peg n and peg n + 1.
    const float degrees = c.pegsPassed * kPegStep;
    // For 8 pegs at 7 rad/s this is 6.283 rad, about 0.9 s of steps. Rounding shifts the end by at
    // most half a step's turn.
    const int steps = int(std::lround(degrees * kDeg2Rad / (c.speed * PhysicsWorld2D::kFixedStep)));
    std::vector<int> enters(kPegs, 0);
    int exits = 0;
    for (int i = 0; i < steps; ++i) {
      // Set again before each step so that the speed the step count relies on holds throughout.
      w.world.SetAngularVelocity(w.wheel, -c.speed);
      w.world.Step();
      for (const Trigger2DEvent& e : w.world.TriggerEnters()) {
        ASSERT_EQ(e.other, w.pointer);
        for (int k = 0; k < kPegs; ++k) enters[k] += e.trigger == w.pegs[k];
      }
      exits += int(w.world.TriggerExits().size());
    }
    int total = 0;
    for (int n : enters) total += n;
    EXPECT_EQ(total, c.pegsPassed);
    // With 12 passes over 8 pegs, 12 / 8 gives every peg one entry and the remainder 4 gives pegs
    // 0 to 3 a second.
    for (int k = 0; k < kPegs; ++k)  // peg 0 comes first, then 1, 2, ...
      EXPECT_EQ(enters[k], c.pegsPassed / kPegs + (k < c.pegsPassed % kPegs)) << "peg " << k;
    EXPECT_EQ(exits, c.pegsPassed) << "each has left the pointer again";
    EXPECT_NEAR(w.world.Position(w.wheel).x, 0, 1e-4f) << "the pin holds it";
  }
}

TEST(PhysicsWheel, SleepingWheelStopsUntilSpunAgain) {
  Wheel w(false);
  w.world.SetAngularVelocity(w.wheel, -3);
  for (int i = 0; i < 10; ++i) w.world.Step();
  w.world.Sleep(w.wheel);
  EXPECT_FALSE(w.world.IsAwake(w.wheel));
  EXPECT_EQ(w.world.AngularVelocity(w.wheel), 0);
  const float angle = w.world.Angle(w.wheel);
  for (int i = 0; i < 50; ++i) w.world.Step();
  EXPECT_EQ(w.world.Angle(w.wheel), angle);
  EXPECT_TRUE(w.world.TriggerEnters().empty());
  w.world.SetAngularVelocity(w.wheel, -3);
  EXPECT_TRUE(w.world.IsAwake(w.wheel));
  w.world.Step();
  EXPECT_LT(w.world.Angle(w.wheel), angle);
}

TEST(PhysicsWheel, DestroyedFixtureReportsNoExit) {
  Wheel w(false);
  int entered = -1;
  // Stops on the step that reports the first entry, so the list still holds that event below; the
  // bound of 100 ends the loop if none comes.
  for (int i = 0; i < 100 && entered < 0; ++i) {
    w.world.SetAngularVelocity(w.wheel, -2);
    w.world.Step();
    if (!w.world.TriggerEnters().empty()) entered = i;
  }
  ASSERT_GE(entered, 0);
  const Fixture2DId peg = w.world.TriggerEnters()[0].trigger;
  // The peg still overlaps the pointer here, so the next step is where an exit would show up.
  w.world.DestroyFixture(peg);
  EXPECT_FALSE(w.world.IsValid(peg));
  w.world.Step();
  EXPECT_TRUE(w.world.TriggerExits().empty());
}

}  // namespace
}  // namespace hf
