/*
 * Gives the follow camera's distance to two users in turn: hoop framing before the launch, and the
 * placement of a portal. LateUpdate reframes only while the phase is Idle and no launch has been
 * seen, so it doesn't overwrite the pulled-back distance during a placement. StartPlacement saves
 * the old distance and enters PlaceEntrance; two calls of OnPointerClick then move the phase
 * through PlaceExit back to Idle, and the second restores the distance. Launched ends framing for
 * the life of the component, because launched_ is not cleared again.
 */
#include "game/gameplay/LevelCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "game/core/HudCover.h"
#include "game/core/ResourceLocator.h"
#include "game/gameplay/Hoop.h"
#include "game/gameplay/Portal.h"
#include "game/gameplay/RagdollEvent.h"
#include "game/level/PowerupConfig.h"
#include "game/level/PowerupEvent.h"

namespace hf {

void LevelCamera::Awake() {
  auto& broker = MessageBroker::Default();
  broker.Receive<PowerupEvent::Activate>()
      .Where([](const PowerupEvent::Activate& e) { return e.Type == PowerupType::Portal; })
      .Subscribe([this](const PowerupEvent::Activate&) { StartPlacement(); })
      .AddTo(*this);
  broker.Receive<RagdollEvent::Launched>()
      .Subscribe([this](const RagdollEvent::Launched&) {
        launched_ = true;
        if (FollowCamera* cam = ActiveFollowCamera()) {
          cam->screenX = postLaunchScreenX;
          cam->screenY = postLaunchScreenY;
        }
      })
      .AddTo(*this);
}

Portal* LevelCamera::currentPortal() const {
  return currentPortal_.Get();
}

FollowCamera* LevelCamera::ActiveFollowCamera() const {
  return CameraRig::ActiveFollowCamera();
}

Camera* LevelCamera::OutputCamera() const {
  if (CameraRig* rig = cameraRigController.Get()) return rig->gameObject().GetComponent<Camera>();
  return Camera::main();
}

void LevelCamera::SetCurrentPhase(Phase phase) {
  // The field is set before the message goes out, so a receiver that reads CurrentPhase sees the
  // new phase.
  currentPhase_ = phase;
  MessageBroker::Default().Publish(Event::PhaseChanged{phase});
}

void LevelCamera::StartPlacement() {
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  HF_FAIL_IF(!config || config->PowerupPortalTemplate().empty(),
             "Portal powerup: no PowerupConfig or no portal template in it");
  FollowCamera* cam = ActiveFollowCamera();
  if (cam) {
    originalCameraDistance_ = cam->cameraDistance;
    cam->cameraDistance = config->PowerupPortalCameraDistance();
  }
  GameObject* made = InstantiateTemplate(config->PowerupPortalTemplate());
  Portal* portal = made ? made->GetComponentInChildren<Portal>(true) : nullptr;
  if (!portal) {
    HF_LOG_ERROR("Portal powerup: template '{}' has no Portal", config->PowerupPortalTemplate());
    if (made) Destroy(made);
    // The phase is still Idle here, so no tap would restore the distance; the pull-back has to be
    // undone on the spot.
    if (cam) cam->cameraDistance = originalCameraDistance_;
    return;
  }
  SetCurrentPhase(Phase::PlaceEntrance);
  // Made far outside the view until the player places it.
  Vec3 away =
      cam ? cam->transform().position() + cam->transform().right() * 1000 : Vec3{1000, 0, 0};
  made->transform().SetPositionAndRotation(away, Quat{});
  currentPortal_ = portal;
  // An exit parented under the portal is detached only after the move above, so it is carried out
  // of view too. Once detached it stays put when the first tap moves the entrance.
  if (GameObject* exit = portal->exitTransform.Get()) exit->transform().SetParent(nullptr, true);
}

Vec3 LevelCamera::TapPosition(Vec2 pixel) const {
  Camera* out = OutputCamera();
  if (!out) return {};
  Ray ray = out->ScreenPointToRay(pixel);
  // A ray almost parallel to the plane would make the division below blow up.
  if (std::abs(ray.direction.x) < 1e-6f) return ray.origin;
  // Solves origin.x + t * direction.x = 0. With origin.x = -20 and direction.x = 0.5, t is 40.
  float t = -ray.origin.x / ray.direction.x;
  Vec3 p = ray.GetPoint(t);
  p.x = 0;  // exact, whatever the rounding
  return p;
}

void LevelCamera::OnPointerClick() {
  Portal* portal = currentPortal_.Get();
  switch (currentPhase_) {
    case Phase::Idle:
      return;
    case Phase::PlaceEntrance:
      // The phase advances even when the portal is gone, so the taps still lead back to Idle and
      // the camera gets its distance back.
      if (portal) portal->transform().SetPosition(TapPosition(Input::PointerPosition()));
      SetCurrentPhase(Phase::PlaceExit);
      return;
    case Phase::PlaceExit:
      if (portal)
        if (GameObject* exit = portal->exitTransform.Get())
          exit->transform().SetPosition(TapPosition(Input::PointerPosition()));
      SetCurrentPhase(Phase::Idle);
      if (FollowCamera* cam = ActiveFollowCamera()) cam->cameraDistance = originalCameraDistance_;
      return;
  }
}

void LevelCamera::LateUpdate() {
  if (launched_ || currentPhase_ != Phase::Idle) return;
  Vec2 size = Camera::screenSize();
  if (size.y <= 0) return;
  float aspect = size.x / size.y;
  const float cover = *HudCover::right;
  // Exact comparison is enough, since an unchanged screen and cover give the same floats again.
  // The pair is stored only after FrameHoops succeeds, so framing is tried again each frame until
  // there is a follow camera with a target.
  if (aspect == framedAspect_ && cover == framedCover_) return;
  if (FrameHoops(aspect)) {
    framedAspect_ = aspect;
    framedCover_ = cover;
  }
}

bool LevelCamera::FrameHoops(float aspect) {
  FollowCamera* cam = ActiveFollowCamera();
  GameObject* target = cam ? cam->follow.Get() : nullptr;
  if (!cam || !target || aspect <= 0) return false;
  // Taken once, before the first framing overwrites cameraDistance. Read again later, it would
  // return an already enlarged distance, and the view could not come back in after a resize.
  if (designedDistance_ < 0) designedDistance_ = cam->cameraDistance;
  const Vec3 at = target->transform().position();
  const Vec3 right = Cross(cam->lookDirection.Normalized(), Vec3::Up()).Normalized();
  // Half sizes of the view at the target's depth that every hoop needs.
  const float m = framingMargin, sx = cam->screenX, sy = cam->screenY;
  // The cover adds to the plain margin: 0.04 with a cover of 0.1 keeps the right 0.14 of the
  // screen free.
  const float mRight = m + std::clamp(*HudCover::right, 0.0f, 0.5f);  // margin beside the HUD too
  float needHalfW = 0, needHalfH = 0;
  // Widens the needed half sizes so that p fits on its side of the target. With screenX 0.3 and a
  // right margin of 0.04, 0.66 of the width lies to the right; a point 6.6 units that way needs a
  // half width of 6.6 / (2 * 0.66) = 5. Screen y counts from the top, so points above the target
  // use sy. A side with no room left is skipped, as no distance could make it fit.
  auto need = [&](Vec3 p) {
    float dx = Dot(p - at, right), dy = p.y - at.y;
    if (dx > 0 && 1 - mRight - sx > 0)
      needHalfW = std::max(needHalfW, dx / (2 * (1 - mRight - sx)));
    if (dx < 0 && sx - m > 0) needHalfW = std::max(needHalfW, -dx / (2 * (sx - m)));
    if (dy > 0 && sy - m > 0) needHalfH = std::max(needHalfH, dy / (2 * (sy - m)));
    if (dy < 0 && 1 - m - sy > 0) needHalfH = std::max(needHalfH, -dy / (2 * (1 - m - sy)));
  };
  for (Hoop* hoop : Engine::Get().FindObjectsOfType<Hoop>()) {
    bool drawn = false;
    for (MeshRenderer* r : hoop->gameObject().GetComponentsInChildren<MeshRenderer>()) {
      if (!r->mesh()) continue;
      const Bounds& b = r->mesh()->bounds();
      const Transform& t = r->transform();
      // The three bits of corner pick max or min for x, y and z: corner 5 is max x, min y, max z.
      // Transforming all eight corners covers rotated and scaled meshes.
      for (int corner = 0; corner < 8; ++corner) {
        Vec3 local{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                   corner & 4 ? b.Max().z : b.Min().z};
        need(t.TransformPoint(local));
      }
      drawn = true;
    }
    // A hoop without any mesh still counts, by its position alone.
    if (!drawn) need(hoop->transform().position());
  }
  // The field of view is vertical and in degrees. The half height seen at a distance is distance *
  // tanHalf, and the half width is that times the aspect, so the needs are divided by these
  // factors. A half width of 5 at aspect 2 and tanHalf 0.5 asks for a distance of 5.
  const float tanHalf = std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180);
  float distance = designedDistance_;
  if (tanHalf > 0) {
    distance = std::max(distance, needHalfH / tanHalf);
    distance = std::max(distance, needHalfW / (aspect * tanHalf));
  }
  // The cap never pulls the camera closer than its designed distance: designed at 100 with a cap
  // of 80, it stays at 100.
  cam->cameraDistance = std::min(distance, std::max(designedDistance_, maxFramingDistance));
  cam->SnapToTarget(aspect);
  return true;
}

void LevelCamera::Describe(TypeBuilder<LevelCamera>& t) {
  t.Field("cameraRigController", &LevelCamera::cameraRigController)
      .Field("postLaunchScreenX", &LevelCamera::postLaunchScreenX)
      .Field("postLaunchScreenY", &LevelCamera::postLaunchScreenY)
      .Field("framingMargin", &LevelCamera::framingMargin)
      .Field("maxFramingDistance", &LevelCamera::maxFramingDistance);
}

HF_COMPONENT(LevelCamera);

}  // namespace hf
