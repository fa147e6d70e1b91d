// The end of a challenge shot by coming to rest: real bodies landing on the
// fixture's platform, and a figure in free fall that is stopped for a moment.
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

class Rest : public FlightTest {
 protected:
  /// Presses and releases at one point: the ragdoll goes limp and drops.
  void Drop() {
    Vec3 a = TheRagdoll().AnchorPoint();
    auto s = std::make_shared<ScriptedInput>();
    s->PointerDown(0, {a.x, a.y}).PointerUp(0.05, {a.x, a.y});
    Play(s);
    ASSERT_TRUE(RunUntilLaunched());
  }
  Recorder<Ragdoll::Event::ChallengePlatformHit> hits;
};

TEST_F(Rest, LyingStillOnThePlatformEndsTheShotUnlessInABarrel) {
  for (bool inBarrel : {false, true}) {
    TearDown();
    SetUp();
    hits.events.clear();
    Load("ShotRange");
    Ragdoll& r = TheRagdoll();
    Drop();
    const double launched = Time::Now();
    r.IsInCannon = inBarrel;
    RunUntil([&] { return hits.count() > 0 || Time::Now() - launched > 5; });
    if (inBarrel) {
      EXPECT_EQ(hits.count(), 0u) << "a ragdoll in a barrel is never at the end of its shot";
      continue;
    }
    ASSERT_GT(hits.count(), 0u);
    EXPECT_GE(Time::Now() - launched, Ragdoll::kChallengeRestSeconds);
    EXPECT_LT(r.Center().y, 0.5f) << "it lies on the platform";
    // Still lying there, it keeps reporting (its receiver acts on the first).
    size_t first = hits.count();
    RunSeconds(3);
    EXPECT_GT(hits.count(), first);
  }
}

TEST_F(Rest, AMomentaryStopInTheAirIsNotRest) {
  Ragdoll& r = LoneRagdoll({0, 500, 0});  // nothing below: free fall for seconds
  Drop();
  RunSeconds(0.3);
  for (auto& b : r.Bodies()) b->SetVelocity({});  // stopped for one step...
  RunSeconds(2.5);                                // ...then falling again
  EXPECT_EQ(hits.count(), 0u);
  EXPECT_LT(r.Center().y, 480) << "it kept falling";

  // Held still for good, the same figure is at rest 1.5 s later.
  r.SetKinematic(true, false);
  RunSeconds(1.4);
  EXPECT_EQ(hits.count(), 0u);
  RunSeconds(0.3);
  EXPECT_GT(hits.count(), 0u);
}

}  // namespace
}  // namespace hf::test
