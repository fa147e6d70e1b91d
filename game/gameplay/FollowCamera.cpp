/*
 * Measures where the target appears on the screen, compares that with where it should be held, and
 * shifts the camera by the excess. Start, LateUpdate and SnapToTarget all go through Follow;
 * framed_ makes the first pass with a target ignore the dead zone.
 */
#include "game/gameplay/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace hf {

Camera* FollowCamera::outputCamera() const {
  return gameObject().GetComponent<Camera>();
}

Vec2 FollowCamera::HalfExtents() const {
  Vec2 screen = Camera::screenSize();
  float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
  // Half the angle spans half the height: 60 degrees at 10 metres gives about 5.77.
  float halfHeight = cameraDistance * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
  return {halfHeight * aspect, halfHeight};
}

Vec2 FollowCamera::TargetScreenFraction() const {
  GameObject* t = target.Get();
  if (!t) return {screenX, screenY};
  Vec3 p = t->transform().position();
  Vec3 c = transform().position();
  Vec2 half = HalfExtents();
  // Reporting the held position here avoids a division by zero and makes Follow see no error.
  if (half.x <= 0 || half.y <= 0) return {screenX, screenY};
  return {0.5f + (p.z - c.z) / (2 * half.x), 0.5f - (p.y - c.y) / (2 * half.y)};
}

void FollowCamera::SnapToTarget() {
  Follow(true);
}

void FollowCamera::Start() {
  Follow(!framed_);
}

void FollowCamera::LateUpdate() {
  Follow(!framed_);
}

void FollowCamera::Follow(bool snap) {
  if (Camera* cam = outputCamera()) cam->fieldOfView = fieldOfView;
  GameObject* t = target.Get();
  if (!t) return;
  Vec3 p = t->transform().position();
  Vec3 c = transform().position();
  Vec2 half = HalfExtents();
  Vec2 now = TargetScreenFraction();
  // Screen error of the target from where it should be held, in fractions.
  float ex = now.x - screenX;
  float ey = now.y - screenY;
  float limitX = snap ? 0 : deadZoneWidth * 0.5f;
  float limitY = snap ? 0 : deadZoneHeight * 0.5f;
  // Only the part beyond the zone is corrected: with a width of 0.2, screenX 0.5 and the target at
  // 0.65, the fix is 0.05, which moves the camera 1 metre when half.x is 10.
  float fixX = ex > limitX ? ex - limitX : (ex < -limitX ? ex + limitX : 0);
  float fixY = ey > limitY ? ey - limitY : (ey < -limitY ? ey + limitY : 0);
  // Moving the camera by +dz shifts the target left by dz / (2 half.x).
  c.z += fixX * 2 * half.x;
  c.y -= fixY * 2 * half.y;
  c.x = p.x - cameraDistance;
  transform().SetPositionAndRotation(c, Quat::LookRotation({1, 0, 0}));
  // Reached only with a target, so one assigned late is still framed exactly.
  framed_ = true;
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t) {
  t.Field("target", &FollowCamera::target)
      .Field("screenX", &FollowCamera::screenX)
      .Field("screenY", &FollowCamera::screenY)
      .Field("deadZoneWidth", &FollowCamera::deadZoneWidth)
      .Field("deadZoneHeight", &FollowCamera::deadZoneHeight)
      .Field("cameraDistance", &FollowCamera::cameraDistance)
      .Field("fieldOfView", &FollowCamera::fieldOfView);
}

HF_COMPONENT(FollowCamera);

}  // namespace hf
