// FollowCamera: a virtual camera of the camera rig that keeps a target at a
// position on the screen. Framing: the target is held at (screenX, screenY)
// (fractions of the screen, y measured from the top); while it stays inside
// the dead zone around that point (deadZoneWidth x deadZoneHeight, fractions
// of the screen) the camera does not move; when it leaves, the camera moves
// so the target is back on the dead zone's edge (eased by `damping`, seconds
// to close most of the gap; 0 is at once). The camera stands
// `cameraDistance` metres from the target along -lookDirection and has the
// vertical `fieldOfView` (the lens). The rig's output camera copies the pose
// and lens of the active follow camera (the enabled one with the highest
// priority; the most recently enabled wins a tie) after every LateUpdate.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;

class FollowCamera : public Component {
 public:
  Handle<GameObject> follow;
  int priority = 10;
  float screenX = 0.5f;
  float screenY = 0.5f;
  float deadZoneWidth = 0;
  float deadZoneHeight = 0;
  float cameraDistance = 12;
  float fieldOfView = 40;
  float damping = 0;
  Vec3 lookDirection{1, 0, 0};  ///< side-on: looking along +x, screen right is +z

  /// The pose the rig copies (valid after the first update).
  Vec3 position() const { return position_; }
  Quat rotation() const;
  /// Where the target is on screen now, as fractions (x from the left, y from the top).
  Vec2 TargetScreenFraction(float aspect) const;
  /// Moves the camera at once so the target sits exactly at (screenX, screenY).
  void SnapToTarget(float aspect);
  /// One step of following: `dt` in seconds, `aspect` width / height.
  void Follow(float dt, float aspect);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<FollowCamera>& t);

 private:
  friend class CameraRigSystem;
  Vec3 right() const;
  Vec3 up() const { return Vec3::Up(); }
  float HalfHeight() const;

  Vec3 position_;
  bool placed_ = false;
  uint64_t enableOrder_ = 0;
};

}  // namespace hf
