// The camera rig: framing at a screen position, the dead zone, damping and
// which follow camera drives the output camera.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/FollowCamera.h"

namespace hf {
namespace {

class CameraRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* camObject = GameObject::Create("Main Camera");
    camera = camObject->AddComponent<Camera>();
    camObject->AddComponent<CameraRig>();
    target = GameObject::Create("Target");
    follow = GameObject::Create("Follow")->AddComponent<FollowCamera>();
    follow->follow = target;
    follow->screenX = 0.3f;
    follow->screenY = 0.6f;
    follow->cameraDistance = 10;
    follow->fieldOfView = 40;
  }
  // Target position on screen in fractions, x from the left, y from the top.
  Vec2 OnScreen() {
    Vec2 size = Camera::screenSize();
    Vec3 p = camera->WorldToScreenPoint(target->transform().position());
    return {p.x / size.x, 1 - p.y / size.y};
  }
  Engine engine;
  Runner runner{engine};
  Camera* camera = nullptr;
  GameObject* target = nullptr;
  FollowCamera* follow = nullptr;
};

TEST_F(CameraRigTest, HoldsTheTargetAtItsScreenPositionWithTheLens) {
  target->transform().SetPosition({0, 3, 7});
  runner.Step();
  Vec2 s = OnScreen();
  EXPECT_NEAR(s.x, 0.3f, 1e-3f);
  EXPECT_NEAR(s.y, 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  EXPECT_NEAR(camera->transform().position().x, -10, 1e-4f) << "side-on at the camera distance";
  EXPECT_EQ(CameraRig::ActiveFollowCamera(), follow);
}

TEST_F(CameraRigTest, MovesOnlyWhenTheTargetLeavesTheDeadZone) {
  follow->deadZoneWidth = 0.2f;
  follow->deadZoneHeight = 0.1f;
  runner.Step();
  struct Case {
    Vec3 move;  // world move of the target
    bool cameraMoves;
    Vec2 expected;  // where the target ends on screen
  } cases[] = {
      {{0, 0, 0.5f}, false, {-1, -1}},  // well inside the zone
      {{0, 0.2f, 0}, false, {-1, -1}},
      {{0, 0, 20}, true, {0.4f, -1}},    // far right: back on the right edge
      {{0, -20, 0}, true, {-1, 0.65f}},  // far down: on the bottom edge (y from the top)
  };
  for (const Case& c : cases) {
    follow->SnapToTarget(16.0f / 9.0f);
    runner.Step();
    Vec3 before = camera->transform().position();
    target->transform().Translate(c.move);
    runner.Step();
    Vec3 after = camera->transform().position();
    EXPECT_EQ(Distance(before, after) > 1e-4f, c.cameraMoves) << c.move.y << "," << c.move.z;
    Vec2 s = OnScreen();
    if (c.expected.x >= 0) {
      EXPECT_NEAR(s.x, c.expected.x, 1e-3f);
    }
    if (c.expected.y >= 0) {
      EXPECT_NEAR(s.y, c.expected.y, 1e-3f);
    }
  }
}

TEST_F(CameraRigTest, DampingClosesTheGapOverTime) {
  follow->damping = 0.5f;
  runner.Step();
  target->transform().Translate({0, 0, 10});
  runner.Step();
  float afterOne = OnScreen().x;
  EXPECT_GT(afterOne, 0.35f) << "one frame closes only part of the gap";
  runner.RunSeconds(1.0);
  EXPECT_NEAR(OnScreen().x, 0.3f, 2e-3f);
}

TEST_F(CameraRigTest, HighestPriorityEnabledCameraDrives) {
  FollowCamera* wide = GameObject::Create("Wide")->AddComponent<FollowCamera>();
  wide->follow = target;
  wide->fieldOfView = 70;
  wide->priority = 20;
  runner.Step();
  EXPECT_EQ(CameraRig::ActiveFollowCamera(), wide);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70);
  wide->SetEnabled(false);
  runner.Step();
  EXPECT_EQ(CameraRig::ActiveFollowCamera(), follow);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

}  // namespace
}  // namespace hf
