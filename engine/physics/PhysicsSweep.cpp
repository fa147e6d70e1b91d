// Continuous bodies. Bullet's own sweep ignores compound shapes and
// triggers, so each solid collider of a fast body is swept here from its
// pose before the step to its pose after it:
// 1. a small sphere inside it against solid colliders; on a hit moving into
//    the surface the body is pulled back to the hit, and the next step's
//    contact stops it;
// 2. the collider itself against triggers, up to where the body ended;
//    every trigger touched counts as overlapping during this step.
#include <LinearMath/btTransformUtil.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

namespace {

// Radius of the largest sphere that fits in the shape: how far it may move
// in one step before it can tunnel.
float InnerRadius(const ColliderDesc& d) {
  switch (d.shape) {
    case ShapeType::Box:
      return 0.5f * std::min({d.size.x, d.size.y, d.size.z});
    case ShapeType::Sphere:
    case ShapeType::Capsule:
      return d.radius;
  }
  return 0;
}

struct SolidSweep : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  btVector3 motion;
  SolidSweep() : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !o->hasContactResponse()) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    return self->checkCollideWith(o) && o->checkCollideWith(self);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    const btVector3 n =
        inWorld ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(motion) >= -0.01f) return m_closestHitFraction;  // grazing or leaving
    return ClosestConvexResultCallback::addSingleResult(r, inWorld);
  }
};

}  // namespace

struct PhysicsWorld::Impl::TriggerSweep : btCollisionWorld::ConvexResultCallback {
  Impl* impl;
  uint32_t self;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kKindCollider) return false;
    const ColliderSlot& c = impl->colliders[o->getUserIndex2()];
    bool trigger;
    return c.desc.isTrigger && impl->PairAllowed(self, uint32_t(o->getUserIndex2()), trigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    impl->PushRaw(self, uint32_t(r.m_hitCollisionObject->getUserIndex2()), true, -1, nullptr);
    return m_closestHitFraction;  // unchanged: keep collecting every trigger on the way
  }
};

// Whether a trigger in the world lies near the volume the shape sweeps from
// `from` to `to`. Bullet's sweep only tests objects whose bounds meet the
// swept box (the shape's box about its rotation, dragged along the motion),
// so with no trigger near that box it could find nothing; the slack covers
// Bullet's rounding and contact tolerance. Most of a flight meets no trigger.
bool PhysicsWorld::Impl::TriggerNear(const btConvexShape& shape, const btTransform& from,
                                     const btTransform& to) const {
  if (triggersInWorld.empty()) return false;
  btVector3 linear, angular, mn, mx;
  btTransformUtil::calculateVelocity(from, to, 1, linear, angular);
  btTransform turn = btTransform::getIdentity();
  turn.setRotation(from.getRotation());
  shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, mn, mx);
  constexpr btScalar kSlack = 0.01f;
  btVector3 lo = from.getOrigin(), hi = from.getOrigin();
  lo.setMin(to.getOrigin());
  hi.setMax(to.getOrigin());
  lo += mn - btVector3(kSlack, kSlack, kSlack);
  hi += mx + btVector3(kSlack, kSlack, kSlack);
  for (uint32_t ci : triggersInWorld) {
    const btBroadphaseProxy* proxy = colliders[ci].object->getBroadphaseHandle();
    if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) return true;
  }
  return false;
}

void PhysicsWorld::Impl::Sweep() {
  for (BodySlot& b : bodies) {
    if (!b.alive || !b.continuous || !b.hasSolid || b.kinematic) continue;
    btRigidBody* rb = b.rb.get();
    btTransform now = rb->getWorldTransform();
    const btVector3 motion = now.getOrigin() - b.prevCom.getOrigin();
    if (motion.length2() < 1e-10f) continue;
    float fraction = 1;
    for (int i = 0; i < int(b.children.size()); ++i) {
      const float inner = InnerRadius(colliders[b.children[i]].desc);
      if (motion.length() < 0.5f * inner) continue;  // cannot tunnel this step
      const btVector3 from = (b.prevCom * b.compound->getChildTransform(i)).getOrigin();
      const btVector3 to = (now * b.compound->getChildTransform(i)).getOrigin();
      btSphereShape probe(0.9f * inner);
      SolidSweep cb;
      cb.self = rb;
      cb.motion = motion;
      cb.m_collisionFilterGroup = rb->getBroadphaseHandle()->m_collisionFilterGroup;
      cb.m_collisionFilterMask = rb->getBroadphaseHandle()->m_collisionFilterMask;
      world.convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), cb,
                            world.getDispatchInfo().m_allowedCcdPenetration);
      if (cb.hasHit()) fraction = std::min(fraction, float(cb.m_closestHitFraction));
    }
    if (fraction < 1) {
      now.setOrigin(b.prevCom.getOrigin() + motion * fraction);
      rb->setWorldTransform(now);
      b.pivotKnown = false;
      rb->setInterpolationWorldTransform(now);
      world.updateSingleAabb(rb);
      SyncAttached(b);
    }
    for (int i = 0; i < int(b.children.size()); ++i) {
      const btTransform& child = b.compound->getChildTransform(i);
      auto* shape = static_cast<btConvexShape*>(colliders[b.children[i]].shape.get());
      const btTransform from = b.prevCom * child, to = now * child;
      if (!TriggerNear(*shape, from, to)) continue;
      TriggerSweep cb;
      cb.impl = this;
      cb.self = b.children[i];
      world.convexSweepTest(shape, from, to, cb, 0);
    }
  }
}
}  // namespace hf
