/*
 * Moves virtual cameras after their targets and copies the chosen one onto the real camera.
 * FollowCamera and CameraRig components enter themselves in the CameraRigSystem lists while
 * enabled. Once per LateFrame every FollowCamera advances its own position, the system picks the
 * active one, and each rig takes its pose and field of view. Screen positions here are fractions
 * with y counted from the top, so y changes sign whenever it meets world up.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"

namespace hf {

HF_COMPONENT(FollowCamera);
HF_COMPONENT(CameraRig);

namespace {
float Aspect() {
  Vec2 s = Camera::screenSize();
  // A target of zero height would divide by zero; 16:9 stands in.
  return s.y > 0 ? s.x / s.y : 16.0f / 9.0f;
}
}  // namespace

// --- FollowCamera ---

Quat FollowCamera::rotation() const {
  return Quat::LookRotation(lookDirection.Normalized(), Vec3::Up());
}

Vec3 FollowCamera::right() const {
  // Screen right for a camera looking along lookDirection with y up (+z when side-on).
  return Cross(lookDirection.Normalized(), Vec3::Up()).Normalized();
}

float FollowCamera::HalfHeight() const {
  // Half the height seen at cameraDistance: 60 degrees at distance 10 gives 10 * tan(30) = 5.77.
  return cameraDistance * std::tan(fieldOfView * 0.5f * kDeg2Rad);
}

Vec2 FollowCamera::TargetScreenFraction(float aspect) const {
  GameObject* target = follow.Get();
  // With no target the wanted place itself is returned, so a caller sees no error to correct.
  if (!target) return {screenX, screenY};
  float hh = HalfHeight(), hw = hh * aspect;
  // The plane through the target, facing the camera: offsets along right and up.
  Vec3 centre = position_ + lookDirection.Normalized() * cameraDistance;
  Vec3 d = target->transform().position() - centre;
  // Runs from -1 at the left edge to 1 at the right; a target half of hw to the right gives 0.5,
  // which comes out as fraction 0.75.
  float xNdc = hw > 0 ? Dot(d, right()) / hw : 0;
  float yNdc = hh > 0 ? Dot(d, up()) / hh : 0;
  return {(xNdc + 1) * 0.5f, (1 - yNdc) * 0.5f};
}

void FollowCamera::SnapToTarget(float aspect) {
  GameObject* target = follow.Get();
  if (!target) return;
  float hh = HalfHeight(), hw = hh * aspect;
  float xNdc = 2 * screenX - 1, yNdc = 1 - 2 * screenY;
  Vec3 t = target->transform().position();
  // The inverse of TargetScreenFraction: the view's centre is shifted so that the target lands on
  // the wanted fraction. screenX 0.25 gives xNdc -0.5, putting the centre half of hw to the
  // target's right.
  Vec3 centre = t - right() * (xNdc * hw) - up() * (yNdc * hh);
  position_ = centre - lookDirection.Normalized() * cameraDistance;
  placed_ = true;
}

void FollowCamera::Follow(float dt, float aspect) {
  GameObject* target = follow.Get();
  if (!target) return;
  // The first time there is a target the camera jumps to it, with no damped glide from wherever
  // position_ started.
  if (!placed_) {
    SnapToTarget(aspect);
    return;
  }
  // Keep the distance: the camera's depth follows the target at once.
  Vec3 look = lookDirection.Normalized();
  Vec3 t = target->transform().position();
  float depth = Dot(t - position_, look);
  // Must come before the screen position is measured, which assumes the target's plane lies
  // cameraDistance away.
  position_ += look * (depth - cameraDistance);

  Vec2 now = TargetScreenFraction(aspect);
  // Signed distance past the edge of the dead zone: around 0.5 with half zone 0.1, a value of 0.7
  // gives 0.1 and 0.3 gives -0.1. The camera thus stops at the zone's edge and doesn't recentre
  // the target.
  auto excess = [](float value, float centre, float halfZone) {
    if (value > centre + halfZone) return value - (centre + halfZone);
    if (value < centre - halfZone) return value - (centre - halfZone);
    return 0.0f;
  };
  float ex = excess(now.x, screenX, deadZoneWidth * 0.5f);
  float ey = excess(now.y, screenY, deadZoneHeight * 0.5f);
  if (ex == 0 && ey == 0) return;
  // Damping: close the gap exponentially, about 99% in `damping` seconds.
  float k = damping > 0 ? 1 - std::exp(-4.6f * dt / damping) : 1;
  float hh = HalfHeight(), hw = hh * aspect;
  // A target too far right (ex > 0) pulls the camera right; too low on screen
  // (ey > 0, y from the top) pulls it down.
  position_ += right() * (ex * 2 * hw * k) - up() * (ey * 2 * hh * k);
}

void FollowCamera::OnEnable() {
  auto& rig = Engine::Get().GetOrCreateSystem<CameraRigSystem>();
  enableOrder_ = ++rig.enableCounter_;
  rig.cameras_.push_back(this);
}

void FollowCamera::OnDisable() {
  if (auto* rig = Engine::Get().GetSystem<CameraRigSystem>()) {
    std::erase(rig->cameras_, this);
    // Otherwise the system would go on using a camera that has left its list.
    if (rig->active_ == this) rig->active_ = nullptr;
  }
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t) {
  t.Field("follow", &FollowCamera::follow)
      .Field("priority", &FollowCamera::priority)
      .Field("screenX", &FollowCamera::screenX)
      .Field("screenY", &FollowCamera::screenY)
      .Field("deadZoneWidth", &FollowCamera::deadZoneWidth)
      .Field("deadZoneHeight", &FollowCamera::deadZoneHeight)
      .Field("cameraDistance", &FollowCamera::cameraDistance)
      .Field("fieldOfView", &FollowCamera::fieldOfView)
      .Field("damping", &FollowCamera::damping)
      .Field("lookDirection", &FollowCamera::lookDirection);
}

// --- CameraRig ---

FollowCamera* CameraRig::ActiveFollowCamera() {
  Engine* e = Engine::TryGet();
  auto* rig = e ? e->GetSystem<CameraRigSystem>() : nullptr;
  if (!rig) return nullptr;
  // Before the first LateFrame, answer with the camera that will be chosen.
  if (!rig->active_) rig->ChooseActive();
  // The last choice stands until the next LateFrame, even if a camera of higher priority was
  // enabled since.
  return rig->active_;
}

void CameraRig::OnEnable() {
  Engine::Get().GetOrCreateSystem<CameraRigSystem>().rigs_.push_back(this);
}

void CameraRig::OnDisable() {
  if (auto* rig = Engine::Get().GetSystem<CameraRigSystem>()) std::erase(rig->rigs_, this);
}

void CameraRig::Describe(TypeBuilder<CameraRig>& t) {}

void CameraRigSystem::ChooseActive() {
  active_ = nullptr;
  // Highest priority wins, and among equals the one enabled last.
  for (FollowCamera* c : cameras_)
    if (!active_ || c->priority > active_->priority ||
        (c->priority == active_->priority && c->enableOrder_ > active_->enableOrder_))
      active_ = c;
}

void CameraRigSystem::LateFrame() {
  float aspect = Aspect();
  float dt = Time::DeltaTime();
  // Inactive cameras follow as well, so one that becomes active is already near its target.
  for (FollowCamera* c : cameras_) c->Follow(dt, aspect);
  ChooseActive();
  // A chosen camera that has never had a target has no position worth copying, so the rigs stay
  // where they are.
  if (!active_ || !active_->placed_) return;
  for (CameraRig* rig : rigs_) {
    rig->transform().SetPositionAndRotation(active_->position(), active_->rotation());
    if (auto* cam = rig->gameObject().GetComponent<Camera>())
      cam->fieldOfView = active_->fieldOfView;
  }
}

}  // namespace hf
