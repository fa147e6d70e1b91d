// Portal: an entrance (a sphere trigger, on the portal's own object) and an
// exit (a bare point). Whatever enters the entrance sets off a teleport of
// the whole ragdoll by (exit - EntrancePosition()): it comes out with the
// same velocities and the same offset from the exit that it had from the
// entrance. After a teleport the portal ignores entries for cooldownFrames
// displayed frames (not physics steps, so the time scale does not matter).
// Each teleport asks for the portal sound (in, then out), with or without a
// ragdoll to move. Without an exit every entry is ignored, silently.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class GameObject;
class SphereCollider;

class Portal : public Component {
 public:
  Handle<SphereCollider> entranceCollider;
  Handle<GameObject> exitTransform;
  int cooldownFrames = 5;
  bool isCoolingDown = false;

  GameObject* ExitTransform() const { return exitTransform.Get(); }
  Vec3 EntrancePosition() const;

  void OnTriggerEnter(Collider& other) override;
  static void Describe(TypeBuilder<Portal>& t);
};

}  // namespace hf
