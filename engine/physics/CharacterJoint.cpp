/*
 * Builds a limited joint from an anchor, a joint frame and limits kept in this object's frame. The
 * setters store a value and call SettingsChanged(), which remakes the joint while the component is
 * active, so the limits are then measured from the pose at that moment. Create() reads the bodies'
 * current poses and converts the frame for whichever body goes first.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hf {

void CharacterJoint::SetAnchor(Vec3 a) {
  anchor_ = a;
  SettingsChanged();
}
void CharacterJoint::SetAxes(Quat q) {
  axes_ = q.Normalized();
  SettingsChanged();
}
void CharacterJoint::SetLowTwistLimit(float d) {
  lowTwist_ = d;
  SettingsChanged();
}
void CharacterJoint::SetHighTwistLimit(float d) {
  highTwist_ = d;
  SettingsChanged();
}
void CharacterJoint::SetSwing1Limit(float d) {
  swing1_ = d;
  SettingsChanged();
}
void CharacterJoint::SetSwing2Limit(float d) {
  swing2_ = d;
  SettingsChanged();
}

JointId CharacterJoint::Create(PhysicsWorld& world, Rigidbody& self, Rigidbody* other) {
  // The world measures the limits of its second body relative to its first,
  // so the parent limb goes first and the frame is given in its pivot frame.
  const Vec3 selfPos = world.Position(self.bodyId());
  const Quat selfRot = world.Rotation(self.bodyId());
  const Vec3 anchorWorld = selfPos + selfRot * anchor_;
  const Quat axesWorld = selfRot * axes_;
  LimitedJointDesc d;
  // Sorting the twist pair and taking swing magnitudes keeps lower <= upper on each axis, so a
  // twist entered as 70 and -20 still gives -20..70.
  d.lowerLimit = {std::min(lowTwist_, highTwist_), -std::abs(swing1_), -std::abs(swing2_)};
  d.upperLimit = {std::max(lowTwist_, highTwist_), std::abs(swing1_), std::abs(swing2_)};
  if (!other) {
    // Held to the world: the world's frame is the world itself.
    LimitedJointDesc mirrored = d;
    // This body goes first here, so its own anchor and axes are already in the right frame.
    mirrored.anchor = anchor_;
    mirrored.axes = axes_;
    // With the bodies in the opposite order the measured angles change sign, so the range is
    // negated and its ends swapped: twist -20..70 becomes -70..20.
    mirrored.lowerLimit = d.upperLimit * -1;
    mirrored.upperLimit = d.lowerLimit * -1;
    return world.CreateLimitedJoint(self.bodyId(), {}, mirrored);
  }
  const Vec3 otherPos = world.Position(other->bodyId());
  const Quat otherInv = world.Rotation(other->bodyId()).Inverse();
  // Subtract the position before undoing the rotation; the other order would mix world and local
  // coordinates.
  d.anchor = otherInv * (anchorWorld - otherPos);
  d.axes = (otherInv * axesWorld).Normalized();
  return world.CreateLimitedJoint(other->bodyId(), self.bodyId(), d);
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& t) {
  t.Base<Joint>()
      .Property<Vec3>("anchor", &CharacterJoint::anchor, &CharacterJoint::SetAnchor)
      .Property<Quat>("axes", &CharacterJoint::axes, &CharacterJoint::SetAxes)
      .Property<float>("lowTwistLimit", &CharacterJoint::lowTwistLimit,
                       &CharacterJoint::SetLowTwistLimit)
      .Property<float>("highTwistLimit", &CharacterJoint::highTwistLimit,
                       &CharacterJoint::SetHighTwistLimit)
      .Property<float>("swing1Limit", &CharacterJoint::swing1Limit, &CharacterJoint::SetSwing1Limit)
      .Property<float>("swing2Limit", &CharacterJoint::swing2Limit,
                       &CharacterJoint::SetSwing2Limit);
}

HF_COMPONENT(CharacterJoint);

}  // namespace hf
