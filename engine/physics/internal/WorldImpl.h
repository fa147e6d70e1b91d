// PhysicsWorld::Impl: the state behind a physics world and the work shared by
// its sources, one per concern: PhysicsWorld.cpp (the world, handle
// lookup), PhysicsBodies.cpp (bodies, their compound shape and mass),
// PhysicsColliders.cpp, PhysicsJoints.cpp, PhysicsStep.cpp (before and after
// Bullet's step), PhysicsSweep.cpp (continuous bodies), PhysicsEvents.cpp
// (contact and trigger events) and PhysicsQueries.cpp.
//
// - Bodies, colliders and joints live in slot tables; a handle is (slot
//   index, generation), and a freed slot's generation moves on. Every public
//   entry point goes through Get(), which logs a bad handle once and answers
//   null.
// - Each body is one Bullet rigid body whose shape is a compound of its
//   enabled solid colliders, placed about the centre of mass; Bullet's
//   transform is the centre of mass, the world's poses are the pivot's.
//   Triggers, and colliders without a body, are Bullet objects of their own.
// - Bullet objects carry (kind, slot index) in their user indices.
// - The calls on Bullet, and their order, decide the simulation bit for bit:
//   keep them as they are when moving code around.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/SlotLookup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletParts.h"

namespace hf {

namespace physics_internal {

constexpr float kDt = PhysicsWorld::kFixedStep;
constexpr uint32_t kNone = 0xffffffffu;
constexpr int kKindBody = 1;
constexpr int kKindCollider = 2;

}  // namespace physics_internal

struct PhysicsWorld::Impl {
  struct ColliderSlot {
    uint32_t generation = 1;
    bool alive = false;
    ColliderDesc desc;
    uint32_t body = physics_internal::kNone;
    std::unique_ptr<btConvexInternalShape> shape;
    // Own collision object: triggers, and colliders without a body.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    btTransform frame = btTransform::getIdentity();  // pose of a body-less collider's owner
  };

  struct BodySlot {
    uint32_t generation = 1;
    bool alive = false;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a compound needs a child
    std::vector<uint32_t> colliders;             // creation order
    std::vector<uint32_t> children;              // compound child index -> collider slot
    std::vector<uint32_t> joints;
    btTransform com = btTransform::getIdentity();  // centre-of-mass frame in the pivot frame
    btTransform comInverse = btTransform::getIdentity().inverse();  // com.inverse(), kept with it
    btVector3 unitInertia{1, 1, 1};                                 // principal inertia for 1 kg
    float mass = 1;
    bool kinematic = false, useGravity = true, continuous = false;
    bool customCom = false;
    btVector3 customComValue{0, 0, 0};
    AxisLocks locks;
    btVector3 lockedCom{0, 0, 0};
    btVector3 dv{0, 0, 0}, dw{0, 0, 0};
    bool pending = false;
    bool hasMove = false;                                 // a target waits for the next step
    bool moving = false;                                  // the step under way ends at the target
    btTransform moveTarget = btTransform::getIdentity();  // pivot pose
    btTransform moveTargetCom;                            // its centre of mass, while moving
    // The last basis behind worked out for a move that keeps the rotation,
    // and the basis it was worked out from.
    btMatrix3x3 slideFrom, slideBehind;
    bool slideKnown = false;
    int ownObjects = 0;  // colliders with a Bullet object of their own (triggers)
    btTransform prevCom = btTransform::getIdentity();
    btVector3 prevVelocity{0, 0, 0}, prevAngular{0, 0, 0};  // at the start of the step
    float linearDamping = 0, angularDamping = 0;
    uint64_t userData = 0;
    int layer = 0;
    bool hasSolid = false;
    // The pivot pose, worked out from Bullet's transform the first time it is
    // asked for after that transform changed (a step, a jump, a rebuild).
    mutable btTransform pivot;
    mutable bool pivotKnown = false;
  };

  struct JointSlot {
    uint32_t generation = 1;
    bool alive = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    uint32_t a = physics_internal::kNone, b = physics_internal::kNone;
    btTransform frameA, frameB;  // joint frame in each pivot frame (world frame when b is none)
  };

  // One collider pair touching after a step, identified by slot and generation.
  struct Pair {
    uint32_t lo, hi, genLo, genHi;
    bool trigger;
    auto Key() const { return std::tuple(lo, hi, genLo, genHi); }
    bool operator<(const Pair& o) const { return Key() < o.Key(); }
    bool operator==(const Pair& o) const { return Key() == o.Key(); }
  };
  struct RawPoint {
    Pair pair;
    uint32_t order;
    float distance;
    bool hasPoint;
    ContactPoint cp;  // from the lo collider's side
  };

  btDefaultCollisionConfiguration config{physics_internal::PoolSizes()};
  physics_internal::ReservedDispatcher dispatcher{&config};
  physics_internal::PairCache pairCache;
  btDbvtBroadphase broadphase{&pairCache};
  physics_internal::ReservedSolver solver;
  physics_internal::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerMatrix layers;

  std::vector<BodySlot> bodies;
  std::vector<ColliderSlot> colliders;
  std::vector<JointSlot> joints;
  std::vector<uint32_t> freeBodies, freeColliders, freeJoints;
  int bodyCount = 0;
  std::vector<uint32_t> triggersInWorld;  // trigger colliders whose object is in Bullet's world

  std::vector<RawPoint> raw;
  std::vector<Pair> current, previous;
  std::vector<ContactEvent> contactBegins;
  std::vector<ContactPoint> contactPoints;
  std::vector<TriggerEvent> triggerEnters, triggerExits;

  // Query scratch, kept so that queries do not allocate.
  btAlignedObjectArray<const btDbvtNode*> queryStack;
  btSphereShape querySphere{1};
  btBoxShape queryBox{btVector3(1, 1, 1)};
  const btConvexShape* queryShape = nullptr;
  btTransform queryPose;

  Impl();
  ~Impl();

  // --- Lookup (PhysicsWorld.cpp) ---------------------------------------------
  std::vector<BodySlot>& SlotsOf(BodyId) { return bodies; }
  std::vector<ColliderSlot>& SlotsOf(ColliderId) { return colliders; }
  std::vector<JointSlot>& SlotsOf(JointId) { return joints; }
  const std::vector<BodySlot>& SlotsOf(BodyId) const { return bodies; }
  const std::vector<ColliderSlot>& SlotsOf(ColliderId) const { return colliders; }
  const std::vector<JointSlot>& SlotsOf(JointId) const { return joints; }
  static const char* KindOf(BodyId) { return "body"; }
  static const char* KindOf(ColliderId) { return "collider"; }
  static const char* KindOf(JointId) { return "joint"; }

  /// The slot behind a handle; for a bad handle one error line naming the
  /// call `what` ("PhysicsWorld::what: invalid body handle (i, g)") and null.
  template <class Id>
  auto* Get(Id id, const char* what) {
    return FindSlot(SlotsOf(id), id, "PhysicsWorld", what, KindOf(id));
  }
  template <class Id>
  bool IsLive(Id id) const {
    return IsLiveSlot(SlotsOf(id), id);
  }
  /// A free slot's index (the last freed one first), or a new slot's.
  template <class Slot>
  static uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
    if (free.empty()) {
      slots.emplace_back();
      free.reserve(slots.capacity());  // freeing a slot later (a coin picked up) does not allocate
      return uint32_t(slots.size() - 1);
    }
    const uint32_t index = free.back();
    free.pop_back();
    return index;
  }

  BodyId IdOf(uint32_t bodyIndex) const {
    return bodyIndex == physics_internal::kNone ? BodyId{}
                                                : BodyId{bodyIndex, bodies[bodyIndex].generation};
  }
  ColliderId ColliderIdOf(uint32_t index) const { return {index, colliders[index].generation}; }
  /// The collider behind a Bullet object and compound child index, or kNone.
  uint32_t ColliderOf(const btCollisionObject* o, int childIndex) const {
    const int idx = o->getUserIndex2();
    if (o->getUserIndex() == physics_internal::kKindCollider) return uint32_t(idx);
    if (o->getUserIndex() == physics_internal::kKindBody) {
      const BodySlot& b = bodies[idx];
      if (childIndex >= 0 && size_t(childIndex) < b.children.size()) return b.children[childIndex];
      if (b.children.size() == 1) return b.children[0];
    }
    return physics_internal::kNone;
  }

  const btTransform& Pivot(const BodySlot& b) const {
    if (!b.pivotKnown) {
      b.pivot = b.rb->getWorldTransform() * b.comInverse;
      b.pivotKnown = true;
    }
    return b.pivot;
  }
  btTransform ColliderWorld(const ColliderSlot& c) const {
    btTransform local = physics_internal::Tr(c.desc.center, c.desc.rotation);
    if (c.body == physics_internal::kNone) return c.frame * local;
    return Pivot(bodies[c.body]) * local;
  }
  bool IsDynamicBody(uint32_t body) const {
    return body != physics_internal::kNone && !bodies[body].kinematic;
  }

  // --- Colliders' own objects (PhysicsColliders.cpp) --------------------------
  void AddStandalone(ColliderSlot& c);
  void RemoveStandalone(ColliderSlot& c);
  void ConfigureStandalone(uint32_t index);
  /// Moves the body's trigger objects to where the body is now.
  void SyncAttached(BodySlot& b) {
    if (b.ownObjects == 0) return;
    for (uint32_t ci : b.colliders) {
      ColliderSlot& c = colliders[ci];
      if (!c.object) continue;
      c.object->setWorldTransform(ColliderWorld(c));
      if (c.inWorld) world.updateSingleAabb(c.object.get());
    }
  }
  /// Drops a collider's shape and object and frees its slot (its handles go invalid).
  void FreeCollider(uint32_t index);

  // --- Bodies (PhysicsBodies.cpp) ---------------------------------------------
  void ApplyBodyProps(BodySlot& b);
  /// Rebuilds the compound from the body's enabled solid colliders, recomputes
  /// the centre of mass and inertia and re-adds the body (which refreshes its
  /// filter and its membership of Bullet's dynamic list). Keeps pivot pose and
  /// velocities.
  void Rebuild(uint32_t index);
  /// Puts the body's pivot at `pivot` at once.
  void Jump(BodySlot& b, const btTransform& pivot);
  Vec3 BodyPointVelocity(uint32_t body, Vec3 p) const;

  // --- Joints (PhysicsJoints.cpp) ---------------------------------------------
  /// A joint's side: the body's Bullet body, or Bullet's fixed body for the world.
  btRigidBody& RigidOf(uint32_t body);
  /// Centre-of-mass frame in the pivot frame (identity for the world).
  btTransform ComFrame(uint32_t body) const;
  void RefreshJointFrames(JointSlot& j);
  JointId AddJoint(uint32_t a, uint32_t b, const btTransform& worldFrame, bool fixed,
                   const LimitedJointDesc* limits);
  void RemoveJoint(uint32_t index);

  // --- Step (PhysicsStep.cpp) -------------------------------------------------
  void BeforeStep();
  void AfterStep();

  // --- Continuous bodies (PhysicsSweep.cpp) -----------------------------------
  void Sweep();
  bool TriggerNear(const btConvexShape& shape, const btTransform& from,
                   const btTransform& to) const;
  struct TriggerSweep;

  // --- Events (PhysicsEvents.cpp) ---------------------------------------------
  /// Whether a touching collider pair is reported, and whether as a trigger pair.
  bool PairAllowed(uint32_t c0, uint32_t c1, bool& trigger) const {
    if (c0 == c1) return false;
    const ColliderSlot& a = colliders[c0];
    const ColliderSlot& b = colliders[c1];
    if (a.body != physics_internal::kNone && a.body == b.body) return false;
    if (!layers.Collides(a.desc.layer, b.desc.layer)) return false;
    trigger = a.desc.isTrigger || b.desc.isTrigger;
    if (trigger) return a.body != physics_internal::kNone || b.body != physics_internal::kNone;
    return IsDynamicBody(a.body) || IsDynamicBody(b.body);
  }
  void PushRaw(uint32_t c0, uint32_t c1, bool trigger, float distance, const ContactPoint* cp);
  void CollectPairs();
  void BuildEvents();
  /// Velocity before the step: what a contact's impact speed is made of.
  Vec3 ApproachVelocity(uint32_t body, Vec3 p) const;

  // --- Queries (PhysicsQueries.cpp) -------------------------------------------
  bool ColliderPasses(uint32_t ci, uint32_t layerMask, QueryTriggers triggers) const;
  struct OverlapWalker;
  int Overlap(btConvexShape* shape, const btTransform& pose, std::span<ColliderId> out,
              uint32_t layerMask, QueryTriggers triggers);
};

}  // namespace hf
