// Portals: the whole ragdoll shifted from entrance to exit, once per entry,
// with the cooldown counted in frames.
#include "game/gameplay/Portal.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

// Lets a limp ragdoll fall from y = 50 through an entrance 5 m below and checks the shift, the
// cooldown and the case of a missing exit; one test calls Teleport directly instead. The drop
// helper returns as soon as the ragdoll is launched, so each test runs the fall itself and can
// still change the portal first.
class Portals : public FlightTest {
 protected:
  /// A ragdoll dropped (limp) from high up onto a portal below it.
  Portal& DropOntoPortal(int cooldownFrames, Vec3 entrance, Vec3 exit) {
    GameObject* p = InstantiateTemplate("Portal");
    p->transform().SetPosition({0, 0, 0});
    Portal& portal = *p->GetComponentInChildren<Portal>();
    portal.transform().SetPosition(entrance);
    // Placed after the entrance, so the exit ends at the given point even if moving the entrance
    // carries it along.
    portal.exitTransform->transform().SetPosition(exit);
    portal.cooldownFrames = cooldownFrames;
    Ragdoll& r = LoneRagdoll({0, 50, 0});
    Vec3 a = r.AnchorPoint();
    auto s = std::make_shared<ScriptedInput>();
    // Press and release at the same point make a drag of zero length, so the figure drops instead
    // of being shot sideways.
    s->PointerDown(0, {a.x, a.y}).PointerUp(0.05, {a.x, a.y});
    Play(s);
    EXPECT_TRUE(RunUntilLaunched());
    return portal;
  }
};

TEST_F(Portals, TheRagdollComesOutWithItsOffsetAndVelocity) {
  const Vec3 entrance{0, 45, 0}, exit{0, 45, 30};
  Portal& portal = DropOntoPortal(1000, entrance, exit);
  Ragdoll& r = TheRagdoll();
  Rigidbody* body = r.TargetRigidbody();
  Vec3 before, velocity;
  bool teleported = false;
  // Watch every step until the pelvis shows up near the exit.
  for (int i = 0; i < 200 && !teleported; ++i) {
    // Sampled before each frame, so when the loop ends these hold the last state ahead of the
    // jump.
    before = body->position();
    velocity = body->velocity();
    RunFrames(1);
    // The fall is along y with z near 0, so only the jump to z = 30 can pass 20.
    teleported = body->position().z > 20;
  }
  ASSERT_TRUE(teleported);
  EXPECT_TRUE(portal.isCoolingDown);
  Vec3 shift = body->position() - before;
  EXPECT_NEAR(shift.z, 30, 0.01f);
  // Apart from the shift the body fell on as before: same velocity.
  EXPECT_NEAR(body->velocity().y, velocity.y, 0.5f);
  EXPECT_NEAR(body->velocity().z, velocity.z, 0.05f);
  for (auto& b : r.Bodies()) EXPECT_GT(b->position().z, 20) << "every body went";
  RunSeconds(1.0);
  EXPECT_GT(r.Center().z, 20) << "one teleport: the exit is not an entrance";
}

TEST_F(Portals, CooldownCountsFramesAndZeroIsReadyAtOnce) {
  struct Case {
    int frames;
    bool readyAtOnce;
  };
  for (Case c : {Case{0, true}, Case{3, false}}) {
    // Also ends the engine that the test framework's own SetUp made, so each case has one portal
    // and one ragdoll.
    TearDown();
    SetUp();
    Portal& portal = DropOntoPortal(c.frames, {0, 45, 0}, {0, 45, 30});
    Ragdoll& r = TheRagdoll();
    ASSERT_TRUE(RunUntil([&] { return r.Center().z > 20; }, 300));
    EXPECT_EQ(!portal.isCoolingDown, c.readyAtOnce) << c.frames;
    // With 3 frames the flag is still set on arrival and must clear within 3 more; with 0 this
    // runs nothing.
    RunFrames(c.frames);
    EXPECT_FALSE(portal.isCoolingDown) << c.frames;
  }
}

TEST_F(Portals, ASecondTeleportWhileOneIsPendingIsDropped) {
  Ragdoll& r = LoneRagdoll({0, 50, 0});
  // Kinematic bodies don't fall, so any movement comes from the teleport.
  r.SetKinematic(true, false);
  const Vec3 start = r.TargetRigidbody()->position();
  r.Teleport({0, 0, 5});
  // No frame runs between the two calls, so the first is still pending; the result is a shift of
  // 5, not 100 or 105.
  r.Teleport({0, 0, 100});
  RunFrames(5);
  EXPECT_NEAR(r.TargetRigidbody()->position().z, start.z + 5, 1e-3f);
  EXPECT_FALSE(r.isTeleporting());
}

TEST_F(Portals, WithoutAnExitEntriesAreIgnored) {
  Portal& portal = DropOntoPortal(5, {0, 45, 0}, {0, 45, 30});
  // Removed after the launch but before the figure has fallen to the entrance.
  Destroy(portal.exitTransform.Get());
  RunSeconds(2.5);
  EXPECT_FALSE(portal.isCoolingDown);
  EXPECT_LT(std::abs(TheRagdoll().Center().z), 2);
}

}  // namespace
}  // namespace hf::test
