// LevelCamera: the level's camera object. At the drag launch it moves where
// the follow camera holds the ragdoll (postLaunchScreenX/Y, fractions of the
// screen, y from the top). On the Portal powerup it runs the placement of a
// player-made portal: the camera pulls back to PowerupConfig's distance, the
// next tap places the portal's entrance on the plane of play (x = 0), the
// tap after that its exit, and the camera distance returns to its old value.
// Every change of CurrentPhase publishes Event::PhaseChanged.
//
// Until the launch it frames the level: the follow camera's distance grows
// from its designed value, never shrinks below it, until every hoop of the
// loaded scenes lies inside the screen with `framingMargin` (a fraction of
// the screen) to spare, at the screen's current aspect; a resize before the
// launch frames again, and so does a change of the strip the HUD covers on
// the right (HudCover, the left-handed layout's powerup column), which the
// hoops are kept out of. The framing is capped at `maxFramingDistance` metres.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/gameplay/LevelCameraEvent.h"

namespace hf {

template <class T>
class TypeBuilder;
class Camera;
class CameraRig;
class FollowCamera;
class Portal;

class LevelCamera : public Component {
 public:
  using Phase = LevelCameraEvent::Phase;
  using Event = LevelCameraEvent;

  Handle<CameraRig> cameraRigController;  ///< the rig on the output camera
  float postLaunchScreenX = 0.4f;
  float postLaunchScreenY = 0.475f;
  float framingMargin = 0.04f;
  float maxFramingDistance = 80;

  Phase CurrentPhase() const { return currentPhase_; }
  void SetCurrentPhase(Phase phase);
  Portal* currentPortal() const;
  /// The rig's active follow camera, or null.
  FollowCamera* ActiveFollowCamera() const;
  /// The rig's output camera (the main camera when no rig is set), or null.
  Camera* OutputCamera() const;
  /// Called by the level's click area on each tap.
  void OnPointerClick();
  /// Where the ray from the output camera through a screen pixel meets the
  /// plane x = 0 (the ray's origin when it runs parallel to the plane).
  Vec3 TapPosition(Vec2 pixel) const;

  /// Sets the follow camera's distance so every hoop fits at `aspect`
  /// (width / height) and snaps the camera there. False without a camera.
  bool FrameHoops(float aspect);

  void Awake() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<LevelCamera>& t);

 private:
  void StartPlacement();
  Phase currentPhase_ = Phase::Idle;
  Handle<Portal> currentPortal_;
  float originalCameraDistance_ = 0;
  float designedDistance_ = -1;  ///< the follow camera's own distance, before any framing
  float framedAspect_ = 0;       ///< the aspect last framed for; 0: not framed yet
  float framedCover_ = 0;        ///< the HUD's right cover last framed for
  bool launched_ = false;
};

}  // namespace hf
