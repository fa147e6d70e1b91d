// The end of a challenge shot by coming to rest: real bodies landing on the
// fixture's platform, and a figure in free fall that is stopped for a moment.
#include "game/endless/Endless.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Hoop.h"
#include "game/level/Challenge.h"
#include "game/level/Level.h"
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
  }
}

// Lying still, the figure reports every physics step (each body at rest
// starts a timer of its own each step); only the first report of a live shot
// counts. The shot here is already decided, so no failure screen opens: that
// screen pauses the game, and a paused game reports nothing more.
TEST_F(Rest, LyingStillKeepsReportingEveryStep) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  Drop();
  ServiceLocator::Locate<Challenge>().FailOnLand = false;
  RunUntil([&] { return hits.count() > 0; }, 600);
  ASSERT_GT(hits.count(), 0u);
  RunSeconds(3);  // the last limbs settle
  const size_t first = hits.count();
  RunSeconds(1);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_GE(hits.count() - first, size_t(1 / Time::FixedDeltaTime())) << "at least one a step";
  EXPECT_TRUE(r.hasLaunched);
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

// Endless mode: the shot ends by landing on a platform or by coming to rest,
// and each shot that did not score costs one life, once.
class EndlessRest : public Rest {
 protected:
  void LoadEndless(int tries) {
    Endless::Tries->SetValue(tries);
    ServiceLocator::Locate<Level>().mode = Level::Mode::Endless;
    Load("ShotRange");
    RunSeconds(1.1);  // the endless rules start a second after the first run
  }
  void TearDown() override {
    Endless::Tries->SetValue(Endless::kFullTries);
    Rest::TearDown();
  }
  Recorder<Ragdoll::Event::EndlessMiss> misses;
  Recorder<Ragdoll::Event::EndlessPlatformHit> runOver;
};

TEST_F(EndlessRest, ContactsBeforeTheLandDelayAreNoLanding) {
  LoadEndless(2);
  Ragdoll& r = TheRagdoll();
  Drop();  // on the platform again within a fraction of a second
  RunSeconds(r.endlessLandDelay - 0.1);
  EXPECT_EQ(misses.count(), 0u);
  EXPECT_EQ(Endless::Tries->Value(), 2);
  EXPECT_TRUE(r.hasLaunched);
  // Limbs that settle onto the platform after the delay are a landing.
  RunUntil([&] { return misses.count() > 0; }, 600);
  EXPECT_EQ(misses.count(), 1u);
  EXPECT_EQ(Endless::Tries->Value(), 1);
  RunSeconds(3);
  EXPECT_EQ(Endless::Tries->Value(), 1) << "charged once";
  EXPECT_EQ(runOver.count(), 0u);
}

TEST_F(EndlessRest, ALiveLandingCostsALifeAndTheLastOneEndsTheRun) {
  struct Case {
    int tries;
    int after;
    size_t misses, runOver;
  };
  for (Case c : {Case{2, 1, 1, 0}, Case{0, -1, 0, 1}}) {
    TearDown();
    SetUp();
    misses.events.clear(), runOver.events.clear();
    LoadEndless(c.tries);
    Ragdoll& r = TheRagdoll();
    DragFromAnchor({-15, -200});  // high and short: back on the platform, far from the hoops
    ASSERT_TRUE(RunUntilLaunched());
    RunUntil([&] { return misses.count() + runOver.count() > 0; }, 600);
    EXPECT_EQ(Endless::Tries->Value(), c.after) << c.tries;
    EXPECT_EQ(misses.count(), c.misses) << c.tries;
    EXPECT_EQ(runOver.count(), c.runOver) << c.tries;
    if (c.after >= 0) {
      EXPECT_TRUE(r.isShot);
      EXPECT_FALSE(r.hasLaunched) << "the next shot may start";
    }
  }
}

// Every endless shot ends, and the next one may start, within a bounded game
// time: also a shot that scored by entering a hoop from below (no opening
// passed, so no miss is published at the hoop) and then lands, and a shot
// whose figure never lands and never rests.
TEST_F(EndlessRest, EveryShotEndsWithinABoundedTime) {
  struct Case {
    const char* what;
    bool hoopFromBelow;  // else: dropped from high above, into an endless fall
    int triesAfter;
  };
  for (Case c : {Case{"scored from below, then landed", true, 2},
                 Case{"never lands, never rests", false, 1}}) {
    TearDown();
    SetUp();
    misses.events.clear(), runOver.events.clear();
    LoadEndless(2);
    Ragdoll& r = TheRagdoll();
    if (c.hoopFromBelow) {
      DragFromAnchor({-15, -200});  // high and short: up through the hoop, back on the platform
      ASSERT_TRUE(RunUntilLaunched());
      Vec3 ball = r.ballRigidbody->position();
      InstantiateTemplate("Hoop")->transform().SetPosition(ball + Vec3{0, 1.5f, 0});
      RunUntil([&] { return ServiceLocator::Locate<Endless>().Points.Value() > 0; }, 120);
      ASSERT_EQ(ServiceLocator::Locate<Endless>().Points.Value(), 1) << c.what;
      EXPECT_EQ(misses.count(), 0u) << "no opening passed: the hoop itself ends nothing";
    } else {
      for (auto& b : r.Bodies()) b->SetPosition(b->position() + Vec3{0, 5000, 0});
      r.transform().SetPosition(r.transform().position() + Vec3{0, 5000, 0});
      Drop();
    }
    const double launched = Time::Now();
    RunUntil([&] { return misses.count() + runOver.count() > 0; },
             int((Ragdoll::kEndlessShotSeconds + 1) * 60));
    EXPECT_EQ(misses.count(), 1u) << c.what << ": the shot ended and the next one loads";
    EXPECT_LE(Time::Now() - launched, Ragdoll::kEndlessShotSeconds + 0.1) << c.what;
    EXPECT_EQ(Endless::Tries->Value(), c.triesAfter) << c.what;
    RunSeconds(Ragdoll::kEndlessShotSeconds);
    EXPECT_EQ(misses.count(), 1u) << c.what << ": once";
    EXPECT_EQ(Endless::Tries->Value(), c.triesAfter) << c.what << ": charged at most once";
  }
}

}  // namespace
}  // namespace hf::test
