// The ball's hoop rules with a held ball thrown at speed through real hoop
// triggers (the Hoop template: an opening check trigger above a hoop trigger).
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/Hoop.h"
#include "game/gameplay/HoopSpawnArea.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

class BallAndHoops : public FlightTest {
 protected:
  Hoop* MakeHoop(int star, Vec3 at) {
    GameObject* go = InstantiateTemplate("Hoop");
    go->transform().SetPosition(at);
    Hoop* hoop = go->GetComponent<Hoop>();
    hoop->star = star;
    return hoop;
  }
  /// A ball held by a fixed joint to a "hand" a little out of the plane,
  /// thrown with `velocity` (no gravity, so the path is a straight line).
  Ball* ThrowBall(Vec3 from, Vec3 velocity) {
    GameObject* hand = GameObject::Create("Hand");
    hand->SetLayer(8);
    hand->transform().SetPosition(from + Vec3{0.3f, 0, 0});
    auto* hb = hand->AddComponent<Rigidbody>();
    hb->SetUseGravity(false);
    hand->AddComponent<SphereCollider>()->SetRadius(0.05f);
    GameObject* go = GameObject::Create("Ball");
    go->SetLayer(9);
    go->transform().SetPosition(from);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(0.6f);
    rb->SetContinuous(true);
    rb->SetUseGravity(false);
    go->AddComponent<SphereCollider>()->SetRadius(0.12f);
    go->AddComponent<FixedJoint>()->SetConnectedBody(hb);
    Ball* ball = go->AddComponent<Ball>();
    ball->hoopLayerMask = 1u << 11;
    ball->checkLayerMask = 1u << 12;
    rb->SetVelocity(velocity);
    hb->SetVelocity(velocity);
    return ball;
  }
  Recorder<Ball::Event::CheckHoop> checks;
  Recorder<Ball::Event::EnteredHoop> entries;
  Recorder<Hoop::Event::ShotHoop> shots;
};

TEST_F(BallAndHoops, ThroughTheOpeningAndIntoTheHoopScoresItsValue) {
  for (int star : {0, 1, 2}) {
    checks.events.clear(), entries.events.clear(), shots.events.clear();
    Hoop* hoop = MakeHoop(star, {0, 0, 10.0f * star});
    Ball* ball = ThrowBall({0, 3, 10.0f * star}, {0, -25, 0});
    RunSeconds(0.4);
    ASSERT_EQ(checks.count(), 1u) << star;
    EXPECT_EQ(checks.events[0].Star, star + 1);
    ASSERT_EQ(entries.count(), 1u) << star;
    EXPECT_EQ(entries.events[0].Star, star + 1);
    EXPECT_EQ(shots.count(), 1u) << "the scoring effect plays once";
    EXPECT_EQ(SettingsStore::Get().GetInt("Shot", -1), star);
    EXPECT_TRUE(ball->jointsDestroyed);
    EXPECT_EQ(ball->gameObject().GetComponent<FixedJoint>(), nullptr);
    EXPECT_EQ(hoop->Star(), star + 1);
    Destroy(&ball->gameObject());
    RunFrames(1);
  }
}

// Every hoop carries its value as a badge that faces the camera (a quad
// turned the wrong way is culled and the value is gone), with that value's
// sprite; the scoring hoop's badge pops up and grows, at the speed of real
// time whatever the level's time scale; the time scale stays, and a hoop
// that did not score keeps its badge where it was.
TEST_F(BallAndHoops, TheScoringHoopPopsItsValueBadge) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    TearDown();
    SetUp();
    Time::SetTimeScale(scale);
    // The badge is made when the hoop wakes, from the template's value.
    Hoop* scoring = MakeHoop(0, {0, 0, 0});
    Hoop* other = MakeHoop(0, {0, 0, 10});
    GameObject* badge = scoring->badge();
    ASSERT_NE(badge, nullptr);
    const Vec3 facing = badge->transform().rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(facing.x, -1, 1e-4f) << "faces the camera, which looks along +x";
    const Vec3 right = badge->transform().rotation() * Vec3{1, 0, 0};
    EXPECT_NEAR(right.z, 1, 1e-4f) << "not mirrored: the sprite's right is the screen's right";
    auto* r = badge->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->material().texture, nullptr) << "the generated sprite is in the assets";
    EXPECT_EQ(r->material().texture, Hoop::BadgeSprite(1));
    EXPECT_FALSE(r->lit()) << "light must not change the palette's contrast";
    const float restY = badge->transform().localPosition().y;
    const float restScale = badge->transform().localScale().y;
    const Vec3 otherRest = other->badge()->transform().localPosition();
    ThrowBall({0, 3, 0}, {0, -25, 0});
    RunUntil([&] { return shots.count() > 0; }, 60);
    ASSERT_EQ(shots.count(), 1u);
    runner_->RunFrames(int(Hoop::kPopSeconds * 60) + 2);
    EXPECT_GT(badge->transform().localPosition().y, restY + 0.5f) << "popped up";
    EXPECT_GT(badge->transform().localScale().y, restScale * 1.3f) << "and larger";
    EXPECT_EQ(other->badge()->transform().localPosition().y, otherRest.y);
    EXPECT_EQ(Time::TimeScale(), scale) << "the pop leaves time alone";
    Time::SetTimeScale(1);
  }
}

TEST_F(BallAndHoops, OnlyTheFirstOpeningAndTheFirstHoopCount) {
  MakeHoop(0, {0, 0, 0});
  MakeHoop(2, {0, -3, 0});
  Ball* ball = ThrowBall({0, 3, 0}, {0, -25, 0});
  RunSeconds(0.5);
  ASSERT_LT(ball->transform().position().y, -4) << "the ball went through both hoops";
  ASSERT_EQ(checks.count(), 1u);
  EXPECT_EQ(checks.events[0].Star, 1);
  ASSERT_EQ(entries.count(), 1u);
  EXPECT_EQ(entries.events[0].Star, 1);
  EXPECT_EQ(shots.count(), 1u);
}

TEST_F(BallAndHoops, EntryFromBelowLetsGoWithoutScoringEffect) {
  MakeHoop(1, {0, 0, 0});
  Ball* ball = ThrowBall({0, -3, 0}, {0, 25, 0});
  RunSeconds(0.4);
  ASSERT_GT(ball->transform().position().y, 1) << "the ball went up through the hoop";
  ASSERT_EQ(entries.count(), 1u);
  EXPECT_EQ(entries.events[0].Star, 2);
  EXPECT_TRUE(ball->jointsDestroyed) << "let go at the hoop entry";
  EXPECT_EQ(checks.count(), 0u) << "the opening after it no longer counts";
  EXPECT_EQ(shots.count(), 0u);
  EXPECT_EQ(SettingsStore::Get().GetInt("Shot", -1), -1);
}

TEST_F(BallAndHoops, FindAnswersWithTheHoopOfThatIndex) {
  Hoop* one = MakeHoop(0, {0, 0, 0});
  Hoop* three = MakeHoop(2, {0, 0, 5});
  RunFrames(1);
  EXPECT_EQ(Hoop::Find(0), one);
  EXPECT_EQ(Hoop::Find(2), three);
  EXPECT_EQ(Hoop::Find(1), nullptr);
}

TEST_F(BallAndHoops, SpawnAreaPlacesItsHoopInsideItsBox) {
  Load("ShotRange");
  Ragdoll& r = TheRagdoll();
  GameObject* hoop = InstantiateTemplate("Hoop");
  GameObject* go = GameObject::Create("Spawn Area");
  go->transform().SetPosition({0, 4, 12});
  auto* area = go->AddComponent<HoopSpawnArea>();
  area->hoopTransform = hoop;
  area->target = &r;
  area->size = {0, 2, 4};
  RunFrames(1);
  EXPECT_NEAR(area->distanceFromTarget, 12 - r.Center().z, 1e-4f);
  for (int i = 0; i < 50; ++i) {
    Vec3 p = hoop->transform().position();
    EXPECT_EQ(p.x, 0);
    EXPECT_LE(std::abs(p.y - 4), 1.0f);
    EXPECT_LE(std::abs(p.z - 12), 2.0f);
    area->RandomizeHoopPosition();
  }
}

}  // namespace
}  // namespace hf::test
