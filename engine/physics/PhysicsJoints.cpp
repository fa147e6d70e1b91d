// Joints: fixed and limited joints between two bodies or a body and the world.
// A joint's frames are kept in the bodies' pivot frames, so that a body whose
// centre of mass moves (a collider added) keeps its joints where they were.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

btRigidBody& PhysicsWorld::Impl::RigidOf(uint32_t body) {
  return body == kNone ? btTypedConstraint::getFixedBody() : *bodies[body].rb;
}

btTransform PhysicsWorld::Impl::ComFrame(uint32_t body) const {
  return body == kNone ? btTransform::getIdentity() : bodies[body].com;
}

void PhysicsWorld::Impl::RefreshJointFrames(JointSlot& j) {
  j.c->setFrames(ComFrame(j.a).inverse() * j.frameA, ComFrame(j.b).inverse() * j.frameB);
}

JointId PhysicsWorld::Impl::AddJoint(uint32_t a, uint32_t b, const btTransform& worldFrame,
                                     bool fixed, const LimitedJointDesc* limits) {
  const uint32_t index = TakeSlot(joints, freeJoints);
  JointSlot& j = joints[index];
  j.alive = true;
  j.a = a;
  j.b = b;
  j.frameA = Pivot(bodies[a]).inverse() * worldFrame;
  j.frameB = b == kNone ? worldFrame : Pivot(bodies[b]).inverse() * worldFrame;
  const btTransform fa = ComFrame(a).inverse() * j.frameA;
  const btTransform fb = ComFrame(b).inverse() * j.frameB;
  if (fixed) {
    j.c = std::make_unique<btFixedConstraint>(RigidOf(a), RigidOf(b), fa, fb);
  } else {
    auto c =
        std::make_unique<btGeneric6DofSpring2Constraint>(RigidOf(a), RigidOf(b), fa, fb, RO_XYZ);
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    // Bullet's six-dof joint measures its angles the other way round (A
    // relative to B), so the range is mirrored.
    c->setAngularLowerLimit(ToBt(limits->upperLimit * -kDeg2Rad));
    c->setAngularUpperLimit(ToBt(limits->lowerLimit * -kDeg2Rad));
    j.c = std::move(c);
  }
  world.addConstraint(j.c.get(), true);  // no collision between the linked bodies
  bodies[a].joints.push_back(index);
  if (b != kNone) bodies[b].joints.push_back(index);
  bodies[a].rb->activate(true);
  if (b != kNone) bodies[b].rb->activate(true);
  return {index, j.generation};
}

void PhysicsWorld::Impl::RemoveJoint(uint32_t index) {
  JointSlot& j = joints[index];
  world.removeConstraint(j.c.get());
  for (uint32_t body : {j.a, j.b}) {
    if (body == kNone) continue;
    auto& list = bodies[body].joints;
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
    bodies[body].rb->activate(true);
  }
  j.c.reset();
  j.alive = false;
  ++j.generation;
  freeJoints.push_back(index);
}

// ============================================================================

JointId PhysicsWorld::CreateFixedJoint(BodyId a, BodyId b) {
  Impl& I = *impl_;
  if (!I.Get(a, "CreateFixedJoint") || (b && !I.Get(b, "CreateFixedJoint"))) return {};
  if (a == b) {
    HF_LOG_ERROR("PhysicsWorld::CreateFixedJoint: a body cannot be joined to itself");
    return {};
  }
  const btTransform frame =
      b ? I.bodies[b.index].rb->getWorldTransform() : I.bodies[a.index].rb->getWorldTransform();
  return I.AddJoint(a.index, b ? b.index : kNone, frame, true, nullptr);
}

JointId PhysicsWorld::CreateLimitedJoint(BodyId a, BodyId b, const LimitedJointDesc& desc) {
  Impl& I = *impl_;
  if (!I.Get(a, "CreateLimitedJoint") || (b && !I.Get(b, "CreateLimitedJoint"))) return {};
  if (a == b) {
    HF_LOG_ERROR("PhysicsWorld::CreateLimitedJoint: a body cannot be joined to itself");
    return {};
  }
  const btTransform frame = I.Pivot(I.bodies[a.index]) * Tr(desc.anchor, desc.axes);
  return I.AddJoint(a.index, b ? b.index : kNone, frame, false, &desc);
}

void PhysicsWorld::DestroyJoint(JointId id) {
  if (impl_->Get(id, "DestroyJoint")) impl_->RemoveJoint(id.index);
}

}  // namespace hf
