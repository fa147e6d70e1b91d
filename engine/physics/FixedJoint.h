// FixedJoint: holds two bodies in the relative pose they had when it was
// made (the ball in the ragdoll's hands); destroy or disable it to let go.
#pragma once

#include "engine/physics/Joint.h"

namespace hf {

class FixedJoint : public Joint {
 public:
  static void Describe(TypeBuilder<FixedJoint>& t);

 protected:
  JointId Create(PhysicsWorld& world, Rigidbody& self, Rigidbody* other) override;
};

}  // namespace hf
