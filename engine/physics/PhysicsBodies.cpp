// Bodies: creation and destruction, the compound shape and mass properties
// built from a body's solid colliders, poses, velocities, flags and forces.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

namespace {

// Below Bullet's default (0.8 m/s, 1 rad/s) so that sleep never zeroes a
// velocity a rest test would still see: a sleeping body moved slower than
// this on every axis for two seconds.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// Serves as a collider's relative weight in Rebuild(), which divides by the sum, so only the
// ratios matter. A capsule counts as a cylinder plus one full sphere: radius 0.5 and height 2 give
// a cylinder 1 long and a volume of about 1.31.
float Volume(const ColliderDesc& d) {
  switch (d.shape) {
    case ShapeType::Box:
      return std::abs(d.size.x * d.size.y * d.size.z);
    case ShapeType::Sphere:
      return 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
    case ShapeType::Capsule: {
      // A height below the diameter leaves no cylinder, just the sphere.
      float cyl = std::max(0.0f, d.height - 2 * d.radius);
      return kPi * d.radius * d.radius * (cyl + 4.0f / 3.0f * d.radius);
    }
  }
  return 0;
}

}  // namespace

// Pushes the slot's settings to its Bullet body, so setters change the slot first and then call
// this. It wakes a sleeping dynamic body and stops a kinematic one. Changing between kinematic and
// dynamic also needs the re-adding done in Rebuild().
void PhysicsWorld::Impl::ApplyBodyProps(BodySlot& b) {
  btRigidBody* rb = b.rb.get();
  int flags = rb->getCollisionFlags();
  // A factor of 0 cancels motion along that axis and 1 leaves it free; the velocity setters
  // multiply by the same factors.
  btVector3 lf(b.locks.positionX ? 0 : 1, b.locks.positionY ? 0 : 1, b.locks.positionZ ? 0 : 1);
  btVector3 af(b.locks.rotationX ? 0 : 1, b.locks.rotationY ? 0 : 1, b.locks.rotationZ ? 0 : 1);
  rb->setLinearFactor(lf);
  rb->setAngularFactor(af);
  if (b.kinematic) {
    rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass means zero inverse mass in Bullet, so contacts and forces cannot push the body.
    rb->setMassProps(0, btVector3(0, 0, 0));
    rb->forceActivationState(DISABLE_DEACTIVATION);
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // unitInertia belongs to a 1 kg body, so it scales directly with mass: a moment of 0.1 at 5 kg
    // becomes 0.5.
    rb->setMassProps(b.mass, b.unitInertia * b.mass);
    if (rb->getActivationState() == DISABLE_DEACTIVATION || !rb->isActive()) {
      // Bullet's setActivationState() does not leave DISABLE_DEACTIVATION, so the state is forced.
      // Resetting the timer gives the body a full wait before it can sleep again.
      rb->forceActivationState(ACTIVE_TAG);
      rb->setDeactivationTime(0);
    }
  }
  int rbFlags = rb->getFlags();
  // The implicit gyroscopic term ignores the angular factor and would turn a
  // body about a locked axis.
  if (b.locks.rotationX || b.locks.rotationY || b.locks.rotationZ)
    rbFlags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  else
    rbFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  if (b.useGravity && !b.kinematic) {
    rb->setFlags(rbFlags & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(world.getGravity());
  } else {
    // The flag stops Bullet from giving the body world gravity when it is added or when world
    // gravity changes; the zero clears what it already had.
    rb->setFlags(rbFlags | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  rb->setDamping(b.linearDamping, b.angularDamping);
  rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
  // Bullet's own continuous collision skips compound shapes, so Sweep() does it.
  rb->setCcdMotionThreshold(0);
  // The world inertia follows from the values just set, and AddTorque() may read it before the
  // next step.
  rb->updateInertiaTensor();
}

// Recomputes the compound shape, centre of mass and unit inertia from the body's colliders, then
// adds the body to the world again. The pivot stays where it was, and a dynamic body keeps its
// velocity and sleep state. Call it after changing the colliders, the centre of mass or the
// kinematic flag.
void PhysicsWorld::Impl::Rebuild(uint32_t index) {
  BodySlot& b = bodies[index];
  btRigidBody* rb = b.rb.get();
  // Read before b.com is replaced below, because the body is put back from this pivot.
  const btTransform pivot = Pivot(b);
  const btVector3 v = rb->getLinearVelocity(), w = rb->getAngularVelocity();
  const bool wasSleeping = rb->getActivationState() == ISLAND_SLEEPING;
  // A body fresh from CreateBody() has no broadphase handle yet. One already in the world must
  // come out before its shape, group and flags change.
  if (rb->getBroadphaseHandle()) world.removeRigidBody(rb);

  auto compound = std::make_unique<btCompoundShape>(false, int(b.colliders.size()) + 1);
  std::vector<btScalar> masses;
  b.children.clear();
  int firstLayer = -1;
  float friction = 0.6f, restitution = 0;
  for (uint32_t ci : b.colliders) {
    const ColliderSlot& c = colliders[ci];
    // Skipped colliders add no shape or mass, though they stay in b.colliders.
    if (!c.desc.enabled || c.desc.isTrigger) continue;
    compound->addChildShape(Tr(c.desc.center, c.desc.rotation), c.shape.get());
    // The compound's children, b.children and masses grow together, so index i means the same
    // collider in all three.
    b.children.push_back(ci);
    // The floor gives a flat or zero-size shape some weight; without it the total could be 0 and
    // the division below would yield NaN.
    masses.push_back(std::max(1e-6f, Volume(c.desc)));
    // A Bullet body has one group, friction and restitution, so the first solid collider decides
    // them for the whole body.
    if (firstLayer < 0) {
      firstLayer = c.desc.layer;
      friction = c.desc.friction;
      restitution = c.desc.restitution;
    } else if (c.desc.layer != firstLayer) {
      HF_LOG_WARNING(
          "PhysicsWorld: a body's solid colliders are on layers {} and {}; the body collides "
          "as layer {}",
          firstLayer, c.desc.layer, firstLayer);
    }
  }
  b.hasSolid = !b.children.empty();
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia(0.1f, 0.1f, 0.1f);  // a 1 kg ball of 0.5 m radius
  if (b.hasSolid) {
    btScalar total = 0;
    for (btScalar m : masses) total += m;
    // Fractions that add up to 1 make the inertia that of a 1 kg body: volumes 3 and 1 become 0.75
    // and 0.25.
    for (btScalar& m : masses) m /= total;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    // A flat box has a zero principal moment; Bullet would then never turn it.
    const btScalar largest = inertia[inertia.maxAxis()];
    // Raises each moment to at least a thousandth of the largest: (2, 1, 0) becomes (2, 1, 0.002).
    inertia.setMax(btVector3(1, 1, 1) * std::max(largest * 1e-3f, btScalar(1e-6f)));
  } else {
    // A body without solid colliders still needs a shape in Bullet. This small sphere touches
    // nothing, because the group and mask below are then 0.
    if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
    compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
  }
  // A custom centre replaces only the origin; the axes and the inertia stay as computed above.
  if (b.customCom) principal.setOrigin(b.customComValue);
  // Bullet places a body's origin at its centre of mass, so the children move into that frame.
  // With an unrotated centre at (0, 1, 0), a child at (0, 1, 0) ends up at the origin.
  const btTransform inv = principal.inverse();
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    compound->updateChildTransform(i, inv * compound->getChildTransform(i), false);
  // The loop passes false to skip the bounds update per child, so one update is done here.
  compound->recalculateLocalAabb();

  // A lone collider centred on the centre of mass (a ball, a limb) goes to
  // Bullet as itself: convex pairs are cheaper than compound ones and need
  // no per-pair child caches. The compound still records its placement.
  const bool alone = b.hasSolid && b.children.size() == 1 && !b.customCom;
  const btTransform& placed = compound->getChildTransform(0);
  // A bare shape cannot carry an offset or a turn of its own, so it may stand in for the compound
  // only when both are negligible.
  const bool centred =
      placed.getOrigin().length2() < 1e-12f &&
      (placed.getBasis() * btVector3(1, 2, 3) - btVector3(1, 2, 3)).length2() < 1e-10f;
  if (alone && centred) {
    // Clears the tiny remainder so the recorded placement matches the bare shape now in use.
    compound->updateChildTransform(0, btTransform::getIdentity(), true);
    rb->setCollisionShape(colliders[b.children[0]].shape.get());
  } else {
    rb->setCollisionShape(compound.get());
  }
  // The old compound is freed here, after the body has been pointed at its new shape.
  b.compound = std::move(compound);
  b.com = principal;
  b.comInverse = principal.inverse();
  b.unitInertia = inertia;
  // Without solid colliders firstLayer is still -1, which becomes layer 0.
  b.layer = std::max(firstLayer, 0);
  rb->setFriction(friction);
  rb->setRestitution(restitution);
  // The pivot keeps its place in the world; the Bullet origin moves to the new centre of mass.
  const btTransform comWorld = pivot * principal;
  rb->setWorldTransform(comWorld);
  rb->setInterpolationWorldTransform(comWorld);
  rb->setCenterOfMassTransform(comWorld);
  b.pivotKnown = false;
  // Has to come before addRigidBody(), which reads the flags set here.
  ApplyBodyProps(b);
  // The group is the layer's single bit, so layer 3 gives 8, and the mask is that layer's row of
  // the matrix.
  const int group = b.hasSolid ? int(1u << b.layer) : 0;
  const int mask = b.hasSolid ? int(layers.Mask(b.layer)) : 0;
  world.addRigidBody(rb, group, mask);
  if (!b.kinematic) {
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(w);
    // Restored last, because ApplyBodyProps() has woken the body.
    if (wasSleeping) rb->setActivationState(ISLAND_SLEEPING);
  }
  b.lockedCom = comWorld.getOrigin();
  // Done only once the new centre of mass is stored in the slot.
  for (uint32_t ji : b.joints) RefreshJointFrames(joints[ji]);
  b.ownObjects = 0;
  for (uint32_t ci : b.colliders) b.ownObjects += colliders[ci].object ? 1 : 0;
  SyncAttached(b);
}

// Teleports the body so that its pivot lands on `pivot`. Velocities are kept, a waiting kinematic
// move is dropped and a dynamic body wakes up. The broadphase box is updated at once, without
// waiting for the next step.
void PhysicsWorld::Impl::Jump(BodySlot& b, const btTransform& pivot) {
  btRigidBody* rb = b.rb.get();
  const btTransform comWorld = pivot * b.com;
  rb->setWorldTransform(comWorld);
  rb->setInterpolationWorldTransform(comWorld);
  b.pivotKnown = false;
  b.hasMove = false;
  b.lockedCom = comWorld.getOrigin();
  if (!b.kinematic) rb->activate(true);
  world.updateSingleAabb(rb);
  SyncAttached(b);
}

// Adds the spin's share, w x r with r measured from the centre of mass, to the linear velocity.
// With w = (0, 0, 2) and p one unit along +x, the spin adds (0, 2, 0). No body (kNone) gives zero.
Vec3 PhysicsWorld::Impl::BodyPointVelocity(uint32_t body, Vec3 p) const {
  if (body == kNone) return {};
  const btRigidBody* rb = bodies[body].rb.get();
  return ToHf(rb->getVelocityInLocalPoint(ToBt(p) - rb->getCenterOfMassPosition()));
}

// ============================================================================

BodyId PhysicsWorld::CreateBody(const BodyDesc& d) {
  Impl& I = *impl_;
  // Slots are reused, so the state of an earlier body has to be overwritten field by field below.
  const uint32_t index = Impl::TakeSlot(I.bodies, I.freeBodies);
  Impl::BodySlot& b = I.bodies[index];
  b.alive = true;
  if (!(d.mass > 0))
    HF_LOG_ERROR("PhysicsWorld::CreateBody: mass {} is not positive; using 1", d.mass);
  // Written as `> 0` so that NaN also falls back to 1.
  b.mass = d.mass > 0 ? d.mass : 1;
  b.kinematic = d.kinematic;
  b.useGravity = d.useGravity;
  b.continuous = d.continuous;
  b.locks = d.locks;
  b.linearDamping = d.linearDamping;
  b.angularDamping = d.angularDamping;
  b.userData = d.userData;
  b.customCom = false;
  b.com.setIdentity();
  b.comInverse = b.com.inverse();
  b.pending = b.hasMove = false;
  b.dv.setZero();
  b.dw.setZero();
  b.colliders.clear();
  b.children.clear();
  b.joints.clear();
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, nullptr, btVector3(1, 1, 1));
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserIndex(kKindBody);
  b.rb->setUserIndex2(int(index));
  const btTransform t = Tr(d.position, d.rotation);
  // b.com is still identity, so the pivot pose can be written as the Bullet transform; Rebuild()
  // then shifts it to the centre of mass.
  b.rb->setWorldTransform(t);
  b.pivotKnown = false;
  b.rb->setInterpolationWorldTransform(t);
  ++I.bodyCount;
  I.Rebuild(index);
  if (!b.kinematic) {
    // The factors are set by Rebuild(), so this has to follow it. They strip locked axes from the
    // starting velocity; a kinematic body ignores that velocity.
    b.rb->setLinearVelocity(ToBt(d.velocity) * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(ToBt(d.angularVelocity) * b.rb->getAngularFactor());
  }
  return {index, b.generation};
}

// Tears down in order of dependence: joints, the Bullet body, the colliders whose shapes it used,
// then the slot. The body's colliders are freed with it.
void PhysicsWorld::DestroyBody(BodyId id) {
  Impl& I = *impl_;
  Impl::BodySlot* b = I.Get(id, "DestroyBody");
  if (!b) return;
  while (!b->joints.empty()) I.RemoveJoint(b->joints.back());
  // Works from a copy, as the slot's own list is emptied before the colliders are freed.
  const std::vector<uint32_t> owned = b->colliders;
  b->colliders.clear();
  I.world.removeRigidBody(b->rb.get());
  for (uint32_t ci : owned) {
    I.RemoveStandalone(I.colliders[ci]);
    I.FreeCollider(ci);
  }
  b->rb.reset();
  b->compound.reset();
  b->alive = false;
  // Ids carry the generation they were made with, so raising it makes old ids stale before the
  // slot is used again.
  ++b->generation;
  I.freeBodies.push_back(id.index);
  --I.bodyCount;
}

float PhysicsWorld::Mass(BodyId id) const {
  auto* b = impl_->Get(id, "Mass");
  return b ? b->mass : 0;
}

// Inertia scales along with the mass. A mass that is zero, negative or NaN keeps the old value,
// whereas CreateBody() falls back to 1.
void PhysicsWorld::SetMass(BodyId id, float mass) {
  auto* b = impl_->Get(id, "SetMass");
  if (!b) return;
  if (!(mass > 0)) {
    HF_LOG_ERROR("PhysicsWorld::SetMass: mass {} is not positive; ignored", mass);
    return;
  }
  b->mass = mass;
  impl_->ApplyBodyProps(*b);
}

// Given in the body's pivot frame, unlike WorldCenterOfMass().
Vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
  auto* b = impl_->Get(id, "CenterOfMass");
  return b ? ToHf(b->com.getOrigin()) : Vec3{};
}

// The custom centre survives later rebuilds, such as after a collider change, until
// ResetCenterOfMass() is called.
void PhysicsWorld::SetCenterOfMass(BodyId id, Vec3 local) {
  auto* b = impl_->Get(id, "SetCenterOfMass");
  if (!b) return;
  b->customCom = true;
  b->customComValue = ToBt(local);
  impl_->Rebuild(id.index);
}

void PhysicsWorld::ResetCenterOfMass(BodyId id) {
  auto* b = impl_->Get(id, "ResetCenterOfMass");
  if (!b) return;
  b->customCom = false;
  impl_->Rebuild(id.index);
}

Vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
  auto* b = impl_->Get(id, "WorldCenterOfMass");
  return b ? ToHf(b->rb->getWorldTransform().getOrigin()) : Vec3{};
}

Vec3 PhysicsWorld::Position(BodyId id) const {
  auto* b = impl_->Get(id, "Position");
  return b ? ToHf(impl_->Pivot(*b).getOrigin()) : Vec3{};
}

Quat PhysicsWorld::Rotation(BodyId id) const {
  auto* b = impl_->Get(id, "Rotation");
  return b ? ToHf(impl_->Pivot(*b).getRotation()) : Quat{};
}

// For a sleeping or invalid body it returns false and leaves both outputs untouched, so callers
// can skip bodies at rest.
bool PhysicsWorld::AwakePose(BodyId id, Vec3& position, Quat& rotation) const {
  auto* b = impl_->Get(id, "AwakePose");
  if (!b || b->rb->getActivationState() == ISLAND_SLEEPING) return false;
  const btTransform pivot = impl_->Pivot(*b);
  position = ToHf(pivot.getOrigin());
  rotation = ToHf(pivot.getRotation());
  return true;
}

void PhysicsWorld::SetPosition(BodyId id, Vec3 p) {
  auto* b = impl_->Get(id, "SetPosition");
  if (!b) return;
  btTransform t = impl_->Pivot(*b);
  t.setOrigin(ToBt(p));
  impl_->Jump(*b, t);
}

void PhysicsWorld::SetRotation(BodyId id, Quat r) {
  auto* b = impl_->Get(id, "SetRotation");
  if (!b) return;
  btTransform t = impl_->Pivot(*b);
  t.setRotation(ToBt(r.Normalized()));
  impl_->Jump(*b, t);
}

void PhysicsWorld::SetPose(BodyId id, Vec3 p, Quat r) {
  auto* b = impl_->Get(id, "SetPose");
  if (b) impl_->Jump(*b, Tr(p, r));
}

// A dynamic body jumps at once, while a kinematic one only records a target.
void PhysicsWorld::MovePosition(BodyId id, Vec3 p) {
  auto* b = impl_->Get(id, "MovePosition");
  if (!b) return;
  if (!b->kinematic) {
    SetPosition(id, p);
    return;
  }
  // The first call starts the target from the current pose and a later one changes just its own
  // part, so MovePosition() and MoveRotation() combine in either order.
  if (!b->hasMove) b->moveTarget = impl_->Pivot(*b);
  b->moveTarget.setOrigin(ToBt(p));
  b->hasMove = true;
}

void PhysicsWorld::MoveRotation(BodyId id, Quat r) {
  auto* b = impl_->Get(id, "MoveRotation");
  if (!b) return;
  if (!b->kinematic) {
    SetRotation(id, r);
    return;
  }
  if (!b->hasMove) b->moveTarget = impl_->Pivot(*b);
  b->moveTarget.setRotation(ToBt(r.Normalized()));
  b->hasMove = true;
}

Vec3 PhysicsWorld::Velocity(BodyId id) const {
  auto* b = impl_->Get(id, "Velocity");
  return b ? ToHf(b->rb->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 v) {
  auto* b = impl_->Get(id, "SetVelocity");
  if (!b || b->kinematic) return;
  // Locked axes drop out: with y locked, (1, 2, 3) becomes (1, 0, 3).
  b->rb->setLinearVelocity(ToBt(v) * b->rb->getLinearFactor());
  // Setting zero does not wake a sleeping body.
  if (v != Vec3{}) b->rb->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  auto* b = impl_->Get(id, "AngularVelocity");
  return b ? ToHf(b->rb->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 w) {
  auto* b = impl_->Get(id, "SetAngularVelocity");
  if (!b || b->kinematic) return;
  b->rb->setAngularVelocity(ToBt(w) * b->rb->getAngularFactor());
  if (w != Vec3{}) b->rb->activate(true);
}

Vec3 PhysicsWorld::PointVelocity(BodyId id, Vec3 p) const {
  // Checks the id first, because BodyPointVelocity() indexes the slot without looking at the
  // generation.
  if (!impl_->Get(id, "PointVelocity")) return {};
  return impl_->BodyPointVelocity(id.index, p);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  auto* b = impl_->Get(id, "IsKinematic");
  return b && b->kinematic;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  auto* b = impl_->Get(id, "SetKinematic");
  // Leaving early when nothing changes avoids a rebuild and the velocity reset below.
  if (!b || b->kinematic == kinematic) return;
  b->kinematic = kinematic;
  b->hasMove = false;
  b->rb->clearForces();
  // Re-adding is what moves the body between Bullet's static and dynamic lists.
  impl_->Rebuild(id.index);
  // Rebuild() puts back the velocity it read, so it is zeroed afterwards to start the dynamic body
  // at rest.
  if (!kinematic) {
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
  }
}

bool PhysicsWorld::UseGravity(BodyId id) const {
  auto* b = impl_->Get(id, "UseGravity");
  return b && b->useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
  auto* b = impl_->Get(id, "SetUseGravity");
  if (!b) return;
  b->useGravity = use;
  impl_->ApplyBodyProps(*b);
  if (use) b->rb->activate(true);
}

AxisLocks PhysicsWorld::Locks(BodyId id) const {
  auto* b = impl_->Get(id, "Locks");
  return b ? b->locks : AxisLocks{};
}

void PhysicsWorld::SetLocks(BodyId id, AxisLocks locks) {
  auto* b = impl_->Get(id, "SetLocks");
  if (!b) return;
  b->locks = locks;
  b->lockedCom = b->rb->getWorldTransform().getOrigin();
  impl_->ApplyBodyProps(*b);
  // Velocity already on a newly locked axis goes too.
  b->rb->setLinearVelocity(b->rb->getLinearVelocity() * b->rb->getLinearFactor());
  b->rb->setAngularVelocity(b->rb->getAngularVelocity() * b->rb->getAngularFactor());
}

bool PhysicsWorld::IsContinuous(BodyId id) const {
  auto* b = impl_->Get(id, "IsContinuous");
  return b && b->continuous;
}

void PhysicsWorld::SetContinuous(BodyId id, bool continuous) {
  auto* b = impl_->Get(id, "SetContinuous");
  if (!b) return;
  b->continuous = continuous;
  impl_->ApplyBodyProps(*b);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
  auto* b = impl_->Get(id, "SetDamping");
  if (!b) return;
  b->linearDamping = linear;
  b->angularDamping = angular;
  // Sets the damping directly, which leaves a sleeping body asleep; ApplyBodyProps() would wake
  // it.
  b->rb->setDamping(linear, angular);
}

uint64_t PhysicsWorld::UserData(BodyId id) const {
  auto* b = impl_->Get(id, "UserData");
  return b ? b->userData : 0;
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  auto* b = impl_->Get(id, "IsSleeping");
  return b && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::Sleep(BodyId id) {
  auto* b = impl_->Get(id, "Sleep");
  if (!b || b->kinematic) return;
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  // Forces queued earlier are dropped too, so they cannot move the body later.
  b->dv.setZero();
  b->dw.setZero();
  b->pending = false;
  b->rb->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id) {
  auto* b = impl_->Get(id, "WakeUp");
  if (b && !b->kinematic) b->rb->activate(true);
}

// Turns each mode into a velocity change and adds it to dv, marked as pending; the Bullet velocity
// is not touched here. For mass 2 and a force of 10, Force adds 5 * kDt, Acceleration 10 * kDt,
// Impulse 5 and VelocityChange 10.
void PhysicsWorld::AddForce(BodyId id, Vec3 f, ForceMode mode) {
  auto* b = impl_->Get(id, "AddForce");
  if (!b || b->kinematic) return;
  const btScalar im = b->rb->getInvMass();
  const btVector3 v = ToBt(f);
  switch (mode) {
    case ForceMode::Force:
      b->dv += v * (im * kDt);
      break;
    case ForceMode::Acceleration:
      b->dv += v * kDt;
      break;
    case ForceMode::Impulse:
      b->dv += v * im;
      break;
    case ForceMode::VelocityChange:
      b->dv += v;
      break;
  }
  b->pending = true;
}

// Works like AddForce(), with the world-space inverse inertia in place of the inverse mass.
// Acceleration and VelocityChange leave inertia out, so each body turns alike.
void PhysicsWorld::AddTorque(BodyId id, Vec3 t, ForceMode mode) {
  auto* b = impl_->Get(id, "AddTorque");
  if (!b || b->kinematic) return;
  const btMatrix3x3& ii = b->rb->getInvInertiaTensorWorld();
  const btVector3 v = ToBt(t);
  switch (mode) {
    case ForceMode::Force:
      b->dw += ii * v * kDt;
      break;
    case ForceMode::Acceleration:
      b->dw += v * kDt;
      break;
    case ForceMode::Impulse:
      b->dw += ii * v;
      break;
    case ForceMode::VelocityChange:
      b->dw += v;
      break;
  }
  b->pending = true;
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vec3 f, Vec3 point, ForceMode mode) {
  auto* b = impl_->Get(id, "AddForceAtPosition");
  if (!b || b->kinematic) return;
  AddForce(id, f, mode);
  // The lever arm runs from the centre of mass: (0, 0, 5) applied one unit along +x gives a torque
  // of (0, -5, 0), and a force through the centre gives none.
  AddTorque(id, Cross(point - ToHf(b->rb->getCenterOfMassPosition()), f), mode);
}

// The push fades linearly with the distance to the centre of mass, not to the surface: distance 2
// with radius 8 leaves 0.75 of the force. A radius of zero or less means no fading and no range
// limit.
void PhysicsWorld::AddExplosionForce(BodyId id, float force, Vec3 center, float radius,
                                     float upwardsModifier, ForceMode mode) {
  auto* b = impl_->Get(id, "AddExplosionForce");
  if (!b || b->kinematic) return;
  const Vec3 com = ToHf(b->rb->getCenterOfMassPosition());
  float k = 1;
  if (radius > 0) {
    const float d = Distance(com, center);
    if (d > radius) return;
    k = 1 - d / radius;
  }
  // The modifier lowers the centre for the direction only, so the fading above is unaffected. A
  // body 3 units along +x with a modifier of 4 is pushed along (0.6, 0.8, 0).
  Vec3 dir = com - (center - Vec3{0, upwardsModifier, 0});
  // At the lowered centre itself there is no direction to normalize, so the push goes straight up.
  dir = dir.SqrLength() < 1e-12f ? Vec3::Up() : dir.Normalized();
  AddForce(id, dir * (force * k), mode);
}

}  // namespace hf
