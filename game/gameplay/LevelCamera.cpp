#include "game/gameplay/LevelCamera.h"

#include <cmath>

#include "engine/assets/SceneFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/FollowCamera.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "game/core/ResourceLocator.h"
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
  currentPhase_ = phase;
  MessageBroker::Default().Publish(Event::PhaseChanged{phase});
}

void LevelCamera::StartPlacement() {
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  if (!config || config->PowerupPortalTemplate().empty()) {
    HF_LOG_ERROR("Portal powerup: no PowerupConfig or no portal template in it");
    return;
  }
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
    if (cam) cam->cameraDistance = originalCameraDistance_;
    return;
  }
  SetCurrentPhase(Phase::PlaceEntrance);
  // Made far outside the view until the player places it.
  Vec3 away =
      cam ? cam->transform().position() + cam->transform().right() * 1000 : Vec3{1000, 0, 0};
  made->transform().SetPositionAndRotation(away, Quat{});
  currentPortal_ = portal;
  if (GameObject* exit = portal->exitTransform.Get()) exit->transform().SetParent(nullptr, true);
}

Vec3 LevelCamera::TapPosition(Vec2 pixel) const {
  Camera* out = OutputCamera();
  if (!out) return {};
  Ray ray = out->ScreenPointToRay(pixel);
  if (std::abs(ray.direction.x) < 1e-6f) return ray.origin;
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

void LevelCamera::Describe(TypeBuilder<LevelCamera>& t) {
  t.Field("cameraRigController", &LevelCamera::cameraRigController)
      .Field("postLaunchScreenX", &LevelCamera::postLaunchScreenX)
      .Field("postLaunchScreenY", &LevelCamera::postLaunchScreenY);
}

HF_COMPONENT(LevelCamera);

}  // namespace hf
