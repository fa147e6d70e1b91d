// The step: pending forces and kinematic moves handed to Bullet before it,
// Bullet's one step, then the moves finished, locked axes held, triggers on
// bodies moved along, and the step's contacts, sweeps and events gathered.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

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
      const btTransform target = b.moveTarget * b.com;
      const btQuaternion turn = target.getRotation() * now.getRotation().inverse();
      btTransform behind;
      behind.setOrigin(now.getOrigin() * 2 - target.getOrigin());
      behind.setRotation((turn.inverse() * now.getRotation()).normalized());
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
    if (b.moving) {
      const btTransform target = b.moveTarget * b.com;
      rb->setWorldTransform(target);
      rb->setInterpolationWorldTransform(target);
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
