// FollowCamera: the level's camera rig. It sits on the object of the output
// Camera, looks side-on at the plane of play (along +x, so screen right is
// world +z) and keeps `target` at (screenX, screenY) on the screen: fractions
// of the screen, y measured from the top. The camera moves only when the
// target leaves the dead zone (deadZoneWidth x deadZoneHeight, fractions of
// the screen, centred on that position), and then just far enough to bring
// it back to the zone's edge. It stands cameraDistance metres from the plane
// of the target. fieldOfView is the lens's vertical angle in degrees and is
// handed to the Camera on the same object every frame. The first frame with
// a target frames it exactly.
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

class Camera;
class GameObject;

class FollowCamera : public Component {
 public:
  Handle<GameObject> target;
  float screenX = 0.5f;
  float screenY = 0.5f;
  float deadZoneWidth = 0;
  float deadZoneHeight = 0;
  float cameraDistance = 10;
  float fieldOfView = 60;

  /// The Camera on this object (the rig's output camera), or null.
  Camera* outputCamera() const;
  /// Where the target would appear with the camera where it is now, as
  /// screen fractions (x from the left, y from the top).
  Vec2 TargetScreenFraction() const;
  /// Moves the camera at once so that the target sits exactly at (screenX, screenY).
  void SnapToTarget();

  void Start() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<FollowCamera>& t);

 private:
  /// Half the visible height and width, in metres, at the camera distance.
  Vec2 HalfExtents() const;
  void Follow(bool snap);
  bool framed_ = false;
};

}  // namespace hf
