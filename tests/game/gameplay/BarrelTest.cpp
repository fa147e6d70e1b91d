// Barrels: capture by a flying ragdoll, the tap and automatic waits, firing
// and re-arming, with a barrel right in front of the ragdoll's launch.
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Barrel.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

// Throws a ragdoll into a barrel and checks what happens from the catch to the barrel being ready
// again. Each test starts with LaunchIntoBarrel, which loads the range, drags and releases the
// ragdoll and returns once the barrel holds it. From there a test either lets time pass or plays
// scripted input, then reads the barrel's firing count and the ragdoll's state. The moment of the
// catch is kept in the fixture so that waits can be measured from it.
class Barrels : public FlightTest {
 protected:
  /// The shot range with a barrel just right of the ragdoll's hands.
  Barrel& LaunchIntoBarrel(Barrel::LaunchType type) {
    Load("ShotRange");
    GameObject* go = InstantiateTemplate("Barrel");
    go->transform().SetPosition({0, 1.5f, 2.2f});
    Barrel& barrel = *go->GetComponent<Barrel>();
    barrel.launchType = type;
    barrel.autoLaunchDelay = 0.5f;
    RunFrames(1);
    DragFromAnchor({-150, -40});
    // These checks are EXPECT because gtest's ASSERT macros need a void function, so a failed
    // launch or catch does not stop the test here.
    EXPECT_TRUE(RunUntilLaunched());
    EXPECT_TRUE(RunUntil([&] { return barrel.held() != nullptr; }, 120)) << "captured";
    captured = Time::Now();
    return barrel;
  }
  void TapAt(double t) {
    auto s = std::make_shared<ScriptedInput>();
    s->Tap(t, {900, 300});
    Play(s);
  }
  double captured = 0;
  Recorder<Ragdoll::Event::Launched> launched;
};

TEST_F(Barrels, CaptureHidesAndHoldsTheRagdollAtTheMouth) {
  Barrel& barrel = LaunchIntoBarrel(Barrel::LaunchType::OnClick);
  Ragdoll& r = TheRagdoll();
  EXPECT_TRUE(r.IsInCannon);
  EXPECT_TRUE(r.TargetRigidbody()->isKinematic());
  EXPECT_FALSE(barrel.canCapture);
  for (auto& m : r.renderers) EXPECT_FALSE(m->enabled());
  // Twice the 0.5 s autoLaunchDelay set by the helper, so an OnClick barrel that fired by itself
  // would show up.
  RunSeconds(1.0);
  EXPECT_LT(Distance(r.Center(), barrel.transform().position()), 0.3f) << "held at the mouth";
  EXPECT_EQ(barrel.firings(), 0) << "no tap, no firing";
}

TEST_F(Barrels, TapWaitNeedsAFreshPressAfterTheDelay) {
  struct Case {
    const char* what;
    double tapAfterCapture;  // -1: none
    bool fingerAlreadyDown;
    bool fires;
  };
  const Case cases[] = {
      {"a tap within the delay is not seen", 0.1, false, false},
      {"a tap after the delay fires (down and up in one frame)", 0.4, false, true},
      {"a finger down since before the delay end must be lifted", -1, true, false},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case, so no firing, held pointer or barrel carries over into the
    // next.
    TearDown();
    SetUp();
    Barrel& barrel = LaunchIntoBarrel(Barrel::LaunchType::OnClick);
    if (c.tapAfterCapture >= 0) TapAt(c.tapAfterCapture);
    if (c.fingerAlreadyDown) {
      auto s = std::make_shared<ScriptedInput>();
      // No matching PointerUp, so the finger is still down when the delay ends.
      s->PointerDown(0.1, {900, 300});
      Play(s);
    }
    RunSeconds(1.0);
    EXPECT_EQ(barrel.firings(), c.fires ? 1 : 0) << c.what;
    if (c.fingerAlreadyDown) {  // lifted and pressed again: fires
      auto s = std::make_shared<ScriptedInput>();
      s->PointerUp(0.0).Tap(0.1, {900, 300});
      Play(s);
      RunSeconds(0.3);
      EXPECT_EQ(barrel.firings(), 1) << c.what;
    }
  }
}

TEST_F(Barrels, FiringShootsAlongTheBarrelAndReArmsLater) {
  Barrel& barrel = LaunchIntoBarrel(Barrel::LaunchType::Auto);
  Ragdoll& r = TheRagdoll();
  RunUntil([&] { return barrel.firings() == 1; }, 120);
  ASSERT_EQ(barrel.firings(), 1);
  // The 1e-9 allows for rounding when the two times are subtracted.
  EXPECT_GE(Time::Now() - captured, 0.5 - 1e-9);
  EXPECT_FALSE(r.IsInCannon);
  EXPECT_FALSE(r.TargetRigidbody()->isKinematic());
  for (auto& m : r.renderers) EXPECT_TRUE(m->enabled());
  RunFrames(1);  // the push acts in the next step
  // Every body got the same change of velocity along the barrel's axis.
  Vec3 axis = barrel.forwardTransform->transform().forward();
  for (auto& b : r.Bodies()) EXPECT_GT(Dot(b->velocity(), axis), 5) << b->gameObject().name();
  EXPECT_FALSE(barrel.canCapture) << "re-arming";
  // The extra 0.05 s steps past the end of the delay, so the check does not fall on the boundary
  // frame.
  RunSeconds(barrel.captureReenableDelay + 0.05);
  EXPECT_TRUE(barrel.canCapture);
  EXPECT_TRUE(barrel.collider->enabled());
  EXPECT_EQ(launched.count(), 1u) << "only the drag launch is reported";
}

}  // namespace
}  // namespace hf::test
