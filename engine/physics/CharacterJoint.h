// CharacterJoint: a ball-and-socket joint with limits, for ragdoll limbs. It
// sits on the limb (this object) and holds it to `connectedBody` (the parent
// limb) at `anchor`, a point in this object's frame. The joint frame's axes
// are `axes` in this object's frame: the limb twists about x within
// [lowTwistLimit, highTwistLimit] and swings about y and z within
// ±swing1Limit and ±swing2Limit, all in degrees, measured from the pose the
// bodies had when the joint was made. A hinge (knee, elbow) is a twist range
// with both swings 0. Keep swing1Limit within 90 degrees.
#pragma once

#include "engine/physics/Joint.h"

namespace hf {

class CharacterJoint : public Joint {
 public:
  Vec3 anchor() const { return anchor_; }
  void SetAnchor(Vec3 a);
  Quat axes() const { return axes_; }
  void SetAxes(Quat q);
  float lowTwistLimit() const { return lowTwist_; }
  void SetLowTwistLimit(float degrees);
  float highTwistLimit() const { return highTwist_; }
  void SetHighTwistLimit(float degrees);
  float swing1Limit() const { return swing1_; }
  void SetSwing1Limit(float degrees);
  float swing2Limit() const { return swing2_; }
  void SetSwing2Limit(float degrees);

  static void Describe(TypeBuilder<CharacterJoint>& t);

 protected:
  JointId Create(PhysicsWorld& world, Rigidbody& self, Rigidbody* other) override;

 private:
  Vec3 anchor_;
  Quat axes_;
  float lowTwist_ = -20, highTwist_ = 70;
  float swing1_ = 40, swing2_ = 40;
};

}  // namespace hf
