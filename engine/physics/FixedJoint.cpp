/*
 * Makes a joint that ties this object's body to another one, passing an empty BodyId for the world
 * when there is no other body.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hf {

JointId FixedJoint::Create(PhysicsWorld& world, Rigidbody& self, Rigidbody* other) {
  return world.CreateFixedJoint(self.bodyId(), other ? other->bodyId() : BodyId{});
}

void FixedJoint::Describe(TypeBuilder<FixedJoint>& t) {
  t.Base<Joint>();
}

HF_COMPONENT(FixedJoint);

}  // namespace hf
