// The level camera: post-launch framing and the placement of a player-made
// portal by two taps on the plane of play.
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/gameplay/LevelCamera.h"
#include "game/gameplay/Portal.h"
#include "game/level/Powerup.h"
#include "tests/game/gameplay/FlightFixture.h"

namespace hf::test {
namespace {

// Drives the level camera in the ShotRange scene by published messages and scripted taps, then
// checks the objects it moves and the phases it reports. Activating the portal powerup pulls the
// follow camera back; the first tap sets the entrance, the second the exit, and the old distance
// returns. The recorder is a fixture member, so it listens before the scene loads, and the counts
// include every phase change of the test.
class LevelCameraTest : public FlightTest {
 protected:
  LevelCamera& Cam() {
    GameObject* go = engine_->scenes().GetSceneByName("ShotRange")->FindRoot("Level Camera");
    return *go->GetComponent<LevelCamera>();
  }
  void Tap(Vec2 at) {
    auto s = std::make_shared<ScriptedInput>();
    s->Tap(0, at);
    Play(s);
    RunFrames(2);
  }
  Recorder<LevelCamera::Event::PhaseChanged> phases;
};

TEST_F(LevelCameraTest, TwoTapsPlaceThePortalOnThePlaneOfPlay) {
  Load("ShotRange");
  LevelCamera& cam = Cam();
  FollowCamera& follow = *cam.ActiveFollowCamera();
  // Read before the powerup is activated, because activation overwrites the distance with 20.
  const float distance = follow.cameraDistance;
  MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::Portal});
  // No frame has run since the publish, so the camera must react within the call itself.
  ASSERT_EQ(phases.count(), 1u);
  EXPECT_EQ(phases.events[0].phase, LevelCamera::Phase::PlaceEntrance);
  EXPECT_FLOAT_EQ(follow.cameraDistance, 20) << "pulled back";
  Portal* portal = cam.currentPortal();
  ASSERT_NE(portal, nullptr);
  EXPECT_TRUE(TheRagdoll().IsPlacingPortal());
  RunFrames(2);  // the camera settles at its new distance

  const Vec2 entranceTap{700, 420}, exitTap{1000, 200};
  Tap(entranceTap);
  ASSERT_EQ(phases.count(), 2u);
  EXPECT_EQ(phases.events[1].phase, LevelCamera::Phase::PlaceExit);
  Vec3 entrance = portal->transform().position();
  // The plane of play is x = 0. Projecting the entrance back to the screen must give the tapped
  // pixel, which shows that the point lies on the tap's ray.
  EXPECT_EQ(entrance.x, 0);
  Vec3 seen = cam.OutputCamera()->WorldToScreenPoint(entrance);
  EXPECT_NEAR(seen.x, entranceTap.x, 1.0f);
  EXPECT_NEAR(seen.y, entranceTap.y, 1.0f);
  EXPECT_FALSE(TheRagdoll().hasLaunched) << "the tap launches nothing";

  Tap(exitTap);
  ASSERT_EQ(phases.count(), 3u);
  EXPECT_EQ(phases.events[2].phase, LevelCamera::Phase::Idle);
  Vec3 exit = portal->ExitTransform()->transform().position();
  EXPECT_EQ(exit.x, 0);
  EXPECT_EQ(portal->transform().position().z, entrance.z) << "the exit moved on its own";
  EXPECT_FLOAT_EQ(follow.cameraDistance, distance) << "back to its old distance";
  EXPECT_FALSE(TheRagdoll().IsPlacingPortal());

  Tap({600, 300});
  EXPECT_EQ(phases.count(), 3u) << "taps while idle change nothing";
  EXPECT_EQ(portal->transform().position().z, entrance.z);
}

TEST_F(LevelCameraTest, ARayAlongThePlaneGivesItsOrigin) {
  Load("ShotRange");
  Camera* out = Cam().OutputCamera();
  // Looking along +z from x = -5, the ray through the screen's centre (640, 360) runs parallel to
  // the plane x = 0 and never meets it. No frame runs before the query, so the camera is still
  // where it was put.
  out->transform().SetPositionAndRotation({-5, 1, 2}, Quat::LookRotation({0, 0, 1}));
  Vec3 p = Cam().TapPosition({640, 360});
  EXPECT_NEAR(p.x, -5, 1e-4f);
  EXPECT_NEAR(p.z, 2, 1e-4f);
}

TEST_F(LevelCameraTest, LaunchReframesTheShot) {
  Load("ShotRange");
  FollowCamera& follow = *Cam().ActiveFollowCamera();
  EXPECT_FLOAT_EQ(follow.screenX, 0.3f);
  DragFromAnchor({-200, -150});
  ASSERT_TRUE(RunUntilLaunched());
  EXPECT_FLOAT_EQ(follow.screenX, 0.4f);
  EXPECT_FLOAT_EQ(follow.screenY, 0.475f);
  RunSeconds(0.5);
  Vec2 held = follow.TargetScreenFraction(kW / kH);
  // A dead zone 0.1 wide lets the target rest 0.05 to either side: x from 0.35 to 0.45, with 1e-3
  // for rounding.
  EXPECT_LE(std::abs(held.x - 0.4f), 0.05f + 1e-3f) << "within the 0.1 dead zone";
  EXPECT_LE(std::abs(held.y - 0.475f), 0.05f + 1e-3f);
}

}  // namespace
}  // namespace hf::test
