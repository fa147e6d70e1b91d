// The step: pending forces and kinematic moves handed to Bullet before it,
// Bullet's one step, then the moves finished, locked axes held, triggers on
// bodies moved along, and the step's contacts, sweeps and events gathered.
#include <bit>
#include <cstdint>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

namespace {

bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::bit_cast<uint32_t>(a[r][c]) != std::bit_cast<uint32_t>(b[r][c])) return false;
  return true;
}

// The rotation one move behind `now` for a move from `now` to `target`.
btMatrix3x3 BasisBehind(const btMatrix3x3& now, const btMatrix3x3& target) {
  btQuaternion nowRotation, targetRotation;
  now.getRotation(nowRotation);
  target.getRotation(targetRotation);
  const btQuaternion turn = targetRotation * nowRotation.inverse();
  btMatrix3x3 behind;
  behind.setRotation((turn.inverse() * nowRotation).normalized());
  return behind;
}

}  // namespace

void PhysicsWorld::Step() {
  impl_->BeforeStep();
  impl_->world.stepSimulation(kDt, 0);
  impl_->AfterStep();
}

void PhysicsWorld::Impl::BeforeStep() {
  for (BodySlot& b : bodies) {
    if (!b.alive) continue;
    btRigidBody* rb = b.rb.get();
    if (b.pending) {
      if (!b.kinematic) {
        rb->activate(true);
        rb->setLinearVelocity(rb->getLinearVelocity() + b.dv * rb->getLinearFactor());
        rb->setAngularVelocity(rb->getAngularVelocity() + b.dw * rb->getAngularFactor());
      }
      b.dv.setZero();
      b.dw.setZero();
      b.pending = false;
    }
    if (b.hasMove) {
      // The body should travel to the target during the step, not jump
      // there before it (a jump plus a velocity would make jointed and
      // pushed bodies lead it by a step). Bullet derives a kinematic
      // body's velocity from its interpolation transform to its world
      // transform, so the interpolation transform is set one move behind
      // the current pose; the target is applied after the step.
      const btTransform now = rb->getWorldTransform();
      b.moveTargetCom = b.moveTarget * b.com;
      const btTransform& target = b.moveTargetCom;
      btTransform behind;
      behind.setOrigin(now.getOrigin() * 2 - target.getOrigin());
      if (!SameBits(target.getBasis(), now.getBasis())) {
        behind.setBasis(BasisBehind(now.getBasis(), target.getBasis()));
      } else {
        // A move that keeps the rotation (a platform sliding up and down)
        // gets the same basis behind as long as its basis stays the same.
        if (!b.slideKnown || !SameBits(b.slideFrom, now.getBasis())) {
          b.slideFrom = now.getBasis();
          b.slideBehind = BasisBehind(now.getBasis(), now.getBasis());
          b.slideKnown = true;
        }
        behind.setBasis(b.slideBehind);
      }
      rb->setInterpolationWorldTransform(behind);
      b.moving = true;
      b.hasMove = false;
    }
    b.prevCom = rb->getWorldTransform();
    b.prevVelocity = rb->getLinearVelocity();
    b.prevAngular = rb->getAngularVelocity();
    SyncAttached(b);
  }
}

void PhysicsWorld::Impl::AfterStep() {
  for (BodySlot& b : bodies) {
    if (!b.alive) continue;
    btRigidBody* rb = b.rb.get();
    b.pivotKnown = false;  // the step moved it
    if (b.moving) {
      rb->setWorldTransform(b.moveTargetCom);
      rb->setInterpolationWorldTransform(b.moveTargetCom);
      world.updateSingleAabb(rb);
      b.moving = false;
    }
    if (!b.kinematic && (b.locks.positionX || b.locks.positionY || b.locks.positionZ)) {
      // Factors act on velocity only; drift from the solver is removed here.
      btTransform t = rb->getWorldTransform();
      btVector3 o = t.getOrigin(), v = rb->getLinearVelocity();
      const bool lock[3] = {b.locks.positionX, b.locks.positionY, b.locks.positionZ};
      for (int i = 0; i < 3; ++i)
        if (lock[i]) {
          o[i] = b.lockedCom[i];
          v[i] = 0;
        }
      t.setOrigin(o);
      rb->setWorldTransform(t);
      rb->setInterpolationWorldTransform(t);
      rb->setLinearVelocity(v);
    }
    SyncAttached(b);
  }
  CollectPairs();
  Sweep();
  BuildEvents();
}

}  // namespace hf
