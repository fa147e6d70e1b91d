#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/SlotLookup.h"

namespace hf {

namespace {

constexpr float kDt = PhysicsWorld::kFixedStep;
constexpr uint32_t kNone = 0xffffffffu;
// Below Bullet's default (0.8 m/s, 1 rad/s) so that sleep never zeroes a
// velocity a rest test would still see: a sleeping body moved slower than
// this on every axis for two seconds.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
// Collision objects carry (kind, slot index) in their user indices.
constexpr int kKindBody = 1;
constexpr int kKindCollider = 2;

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 ToHf(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
Quat ToHf(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
// Bullet's hashed pair cache, but its deterministic pass keeps the buffer it
// sorts the pairs in from step to step instead of allocating one each step.
// The pass itself is Bullet's: pairs visited in descending order of their
// proxies' unique ids, with Bullet's own sort, so contacts and the solver see
// exactly what they saw before.
class PairCache : public btHashedOverlappingPairCache {
 public:
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                  const btDispatcherInfo& info) override {
    if (!info.m_deterministicOverlappingPairs) {
      btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher, info);
      return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    if (order_.capacity() < pairs.size()) order_.reserve(2 * pairs.size());  // no regrowth per pair
    order_.resize(pairs.size());
    for (int i = 0; i < order_.size(); ++i) {
      const btBroadphasePair& p = pairs[i];
      order_[i] = {i, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1,
                   p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1};
    }
    order_.quickSort(Later{});
    // As in Bullet: a removed pair's slot takes the last pair, and the same
    // position of the order is visited again.
    for (int i = 0; i < order_.size();) {
      btBroadphasePair* pair = &pairs[order_[i].index];
      if (callback->processOverlap(*pair)) {
        removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, dispatcher);
      } else {
        ++i;
      }
    }
  }

 private:
  struct Entry {
    int index, uid0, uid1;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.uid0 > b.uid0 || (a.uid0 == b.uid0 && a.uid1 > b.uid1);
    }
  };
  btAlignedObjectArray<Entry> order_;
};

// Bullet's solver and dispatcher with their scratch lists reserved for a
// course's worth of bodies and contacts, so that the first steps of a shot
// do not regrow them one new high-water mark at a time. Capacity only.
class Solver : public btSequentialImpulseConstraintSolver {
 public:
  Solver() {
    m_tmpSolverBodyPool.reserve(128);
    m_tmpSolverContactConstraintPool.reserve(256);
    m_tmpSolverNonContactConstraintPool.reserve(128);
    m_tmpSolverContactFrictionConstraintPool.reserve(512);
    m_orderTmpConstraintPool.reserve(256);
    m_orderNonContactConstraintPool.reserve(128);
    m_orderFrictionConstraintPool.reserve(512);
    m_tmpConstraintSizesPool.reserve(64);
  }
};

class Dispatcher : public btCollisionDispatcher {
 public:
  explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    m_manifoldsPtr.reserve(256);
  }
};

// Bullet's pools for contact manifolds and collision algorithms hold 4096 of
// each by default, megabytes that every new world (one per shot) builds and
// that a level never fills; past the pool Bullet falls back to its allocator.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

btTransform Tr(Vec3 p, Quat q) {
  return btTransform(ToBt(q.Normalized()), ToBt(p));
}

float Volume(const ColliderDesc& d) {
  switch (d.shape) {
    case ShapeType::Box:
      return std::abs(d.size.x * d.size.y * d.size.z);
    case ShapeType::Sphere:
      return 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
    case ShapeType::Capsule: {
      float cyl = std::max(0.0f, d.height - 2 * d.radius);
      return kPi * d.radius * d.radius * (cyl + 4.0f / 3.0f * d.radius);
    }
  }
  return 0;
}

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

std::unique_ptr<btConvexInternalShape> MakeShape(const ColliderDesc& d) {
  switch (d.shape) {
    case ShapeType::Box: {
      btVector3 half = ToBt(d.size * 0.5f).absolute();
      // Bullet caps the rounding margin at a tenth of the smallest half extent.
      return std::make_unique<btBoxShape>(half);
    }
    case ShapeType::Sphere:
      return std::make_unique<btSphereShape>(std::max(1e-4f, d.radius));
    case ShapeType::Capsule: {
      float r = std::max(1e-4f, d.radius);
      float h = std::max(0.0f, d.height - 2 * r);
      if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return nullptr;
}

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

struct PhysicsWorld::Impl {
  struct ColliderSlot {
    uint32_t generation = 1;
    bool alive = false;
    ColliderDesc desc;
    uint32_t body = kNone;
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
    btTransform prevCom = btTransform::getIdentity();
    btVector3 prevVelocity{0, 0, 0}, prevAngular{0, 0, 0};  // at the start of the step
    float linearDamping = 0, angularDamping = 0;
    uint64_t userData = 0;
    int layer = 0;
    bool hasSolid = false;
  };

  struct JointSlot {
    uint32_t generation = 1;
    bool alive = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    uint32_t a = kNone, b = kNone;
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

  btDefaultCollisionConfiguration config{PoolSizes()};
  Dispatcher dispatcher{&config};
  PairCache pairCache;
  btDbvtBroadphase broadphase{&pairCache};
  Solver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerMatrix layers;

  std::vector<BodySlot> bodies;
  std::vector<ColliderSlot> colliders;
  std::vector<JointSlot> joints;
  std::vector<uint32_t> freeBodies, freeColliders, freeJoints;
  int bodyCount = 0;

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

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    raw.reserve(256);
    current.reserve(128);
    previous.reserve(128);
    contactBegins.reserve(32);
    contactPoints.reserve(128);
    triggerEnters.reserve(16);
    triggerExits.reserve(16);
    queryStack.reserve(128);
  }

  ~Impl() {
    for (auto& j : joints)
      if (j.alive) world.removeConstraint(j.c.get());
    for (auto& c : colliders)
      if (c.alive && c.inWorld) world.removeCollisionObject(c.object.get());
    for (auto& b : bodies)
      if (b.alive) world.removeRigidBody(b.rb.get());
  }

  // --- Lookup ----------------------------------------------------------------
  BodySlot* Get(BodyId id, const char* what) {
    return FindSlot(bodies, id, "PhysicsWorld", what, "body");
  }
  ColliderSlot* Get(ColliderId id, const char* what) {
    return FindSlot(colliders, id, "PhysicsWorld", what, "collider");
  }
  BodyId IdOf(uint32_t bodyIndex) const {
    return bodyIndex == kNone ? BodyId{} : BodyId{bodyIndex, bodies[bodyIndex].generation};
  }
  ColliderId ColliderIdOf(uint32_t index) const { return {index, colliders[index].generation}; }

  // The collider behind a Bullet object and compound child index, or kNone.
  uint32_t ColliderOf(const btCollisionObject* o, int childIndex) const {
    const int idx = o->getUserIndex2();
    if (o->getUserIndex() == kKindCollider) return uint32_t(idx);
    if (o->getUserIndex() == kKindBody) {
      const BodySlot& b = bodies[idx];
      if (childIndex >= 0 && size_t(childIndex) < b.children.size()) return b.children[childIndex];
      if (b.children.size() == 1) return b.children[0];
    }
    return kNone;
  }

  btTransform Pivot(const BodySlot& b) const { return b.rb->getWorldTransform() * b.comInverse; }
  btTransform ColliderWorld(const ColliderSlot& c) const {
    btTransform local = Tr(c.desc.center, c.desc.rotation);
    if (c.body == kNone) return c.frame * local;
    return Pivot(bodies[c.body]) * local;
  }
  bool IsDynamicBody(uint32_t body) const { return body != kNone && !bodies[body].kinematic; }

  // --- Standalone objects ----------------------------------------------------
  void AddStandalone(ColliderSlot& c) {
    if (c.inWorld || !c.desc.enabled) return;
    const int l = c.desc.layer;
    world.addCollisionObject(c.object.get(), int(1u << l), int(layers.Mask(l)));
    c.inWorld = true;
  }
  void RemoveStandalone(ColliderSlot& c) {
    if (!c.inWorld) return;
    world.removeCollisionObject(c.object.get());
    c.inWorld = false;
  }
  void ConfigureStandalone(uint32_t index) {
    ColliderSlot& c = colliders[index];
    btCollisionObject* o = c.object.get();
    o->setCollisionShape(c.shape.get());
    o->setUserIndex(kKindCollider);
    o->setUserIndex2(int(index));
    o->setFriction(c.desc.friction);
    o->setRestitution(c.desc.restitution);
    int flags = c.desc.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (c.body == kNone) {
      o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      o->forceActivationState(ISLAND_SLEEPING);
    } else {
      // A trigger riding on a body: moved by hand before and after each step,
      // always awake so that it sees sleeping bodies and static colliders.
      o->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      o->forceActivationState(DISABLE_DEACTIVATION);
      o->setIgnoreCollisionCheck(bodies[c.body].rb.get(), true);
    }
    o->setWorldTransform(ColliderWorld(c));
    o->setInterpolationWorldTransform(o->getWorldTransform());
  }
  void SyncAttached(BodySlot& b) {
    for (uint32_t ci : b.colliders) {
      ColliderSlot& c = colliders[ci];
      if (!c.object) continue;
      c.object->setWorldTransform(ColliderWorld(c));
      if (c.inWorld) world.updateSingleAabb(c.object.get());
    }
  }

  // --- Bodies ----------------------------------------------------------------
  void ApplyBodyProps(BodySlot& b) {
    btRigidBody* rb = b.rb.get();
    int flags = rb->getCollisionFlags();
    btVector3 lf(b.locks.positionX ? 0 : 1, b.locks.positionY ? 0 : 1, b.locks.positionZ ? 0 : 1);
    btVector3 af(b.locks.rotationX ? 0 : 1, b.locks.rotationY ? 0 : 1, b.locks.rotationZ ? 0 : 1);
    rb->setLinearFactor(lf);
    rb->setAngularFactor(af);
    if (b.kinematic) {
      rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setMassProps(0, btVector3(0, 0, 0));
      rb->forceActivationState(DISABLE_DEACTIVATION);
      rb->setLinearVelocity(btVector3(0, 0, 0));
      rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
      rb->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setMassProps(b.mass, b.unitInertia * b.mass);
      if (rb->getActivationState() == DISABLE_DEACTIVATION || !rb->isActive()) {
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
      rb->setFlags(rbFlags | BT_DISABLE_WORLD_GRAVITY);
      rb->setGravity(btVector3(0, 0, 0));
    }
    rb->setDamping(b.linearDamping, b.angularDamping);
    rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Bullet's own continuous collision skips compound shapes, so Sweep() does it.
    rb->setCcdMotionThreshold(0);
    rb->updateInertiaTensor();
  }

  // Rebuilds the compound from the body's enabled solid colliders, recomputes
  // the centre of mass and inertia and re-adds the body (which refreshes its
  // filter and its membership of Bullet's dynamic list). Keeps pivot pose and velocities.
  void Rebuild(uint32_t index) {
    BodySlot& b = bodies[index];
    btRigidBody* rb = b.rb.get();
    const btTransform pivot = Pivot(b);
    const btVector3 v = rb->getLinearVelocity(), w = rb->getAngularVelocity();
    const bool wasSleeping = rb->getActivationState() == ISLAND_SLEEPING;
    if (rb->getBroadphaseHandle()) world.removeRigidBody(rb);

    auto compound = std::make_unique<btCompoundShape>(false, int(b.colliders.size()) + 1);
    std::vector<btScalar> masses;
    b.children.clear();
    int firstLayer = -1;
    float friction = 0.6f, restitution = 0;
    for (uint32_t ci : b.colliders) {
      const ColliderSlot& c = colliders[ci];
      if (!c.desc.enabled || c.desc.isTrigger) continue;
      compound->addChildShape(Tr(c.desc.center, c.desc.rotation), c.shape.get());
      b.children.push_back(ci);
      masses.push_back(std::max(1e-6f, Volume(c.desc)));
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
      for (btScalar& m : masses) m /= total;
      compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
      // A flat box has a zero principal moment; Bullet would then never turn it.
      const btScalar largest = inertia[inertia.maxAxis()];
      inertia.setMax(btVector3(1, 1, 1) * std::max(largest * 1e-3f, btScalar(1e-6f)));
    } else {
      if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
      compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    }
    if (b.customCom) principal.setOrigin(b.customComValue);
    const btTransform inv = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      compound->updateChildTransform(i, inv * compound->getChildTransform(i), false);
    compound->recalculateLocalAabb();

    // A lone collider centred on the centre of mass (a ball, a limb) goes to
    // Bullet as itself: convex pairs are cheaper than compound ones and need
    // no per-pair child caches. The compound still records its placement.
    const bool alone = b.hasSolid && b.children.size() == 1 && !b.customCom;
    const btTransform& placed = compound->getChildTransform(0);
    const bool centred =
        placed.getOrigin().length2() < 1e-12f &&
        (placed.getBasis() * btVector3(1, 2, 3) - btVector3(1, 2, 3)).length2() < 1e-10f;
    if (alone && centred) {
      compound->updateChildTransform(0, btTransform::getIdentity(), true);
      rb->setCollisionShape(colliders[b.children[0]].shape.get());
    } else {
      rb->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);
    b.com = principal;
    b.comInverse = principal.inverse();
    b.unitInertia = inertia;
    b.layer = std::max(firstLayer, 0);
    rb->setFriction(friction);
    rb->setRestitution(restitution);
    const btTransform comWorld = pivot * principal;
    rb->setWorldTransform(comWorld);
    rb->setInterpolationWorldTransform(comWorld);
    rb->setCenterOfMassTransform(comWorld);
    ApplyBodyProps(b);
    const int group = b.hasSolid ? int(1u << b.layer) : 0;
    const int mask = b.hasSolid ? int(layers.Mask(b.layer)) : 0;
    world.addRigidBody(rb, group, mask);
    if (!b.kinematic) {
      rb->setLinearVelocity(v);
      rb->setAngularVelocity(w);
      if (wasSleeping) rb->setActivationState(ISLAND_SLEEPING);
    }
    b.lockedCom = comWorld.getOrigin();
    for (uint32_t ji : b.joints) RefreshJointFrames(joints[ji]);
    SyncAttached(b);
  }

  void Jump(BodySlot& b, const btTransform& pivot) {
    btRigidBody* rb = b.rb.get();
    const btTransform comWorld = pivot * b.com;
    rb->setWorldTransform(comWorld);
    rb->setInterpolationWorldTransform(comWorld);
    b.hasMove = false;
    b.lockedCom = comWorld.getOrigin();
    if (!b.kinematic) rb->activate(true);
    world.updateSingleAabb(rb);
    SyncAttached(b);
  }

  // --- Joints ----------------------------------------------------------------
  btRigidBody& RigidOf(uint32_t body) {
    return body == kNone ? btTypedConstraint::getFixedBody() : *bodies[body].rb;
  }
  btTransform ComFrame(uint32_t body) const {
    return body == kNone ? btTransform::getIdentity() : bodies[body].com;
  }
  void RefreshJointFrames(JointSlot& j) {
    j.c->setFrames(ComFrame(j.a).inverse() * j.frameA, ComFrame(j.b).inverse() * j.frameB);
  }
  JointId AddJoint(uint32_t a, uint32_t b, const btTransform& worldFrame, bool fixed,
                   const LimitedJointDesc* limits) {
    uint32_t index;
    if (!freeJoints.empty()) {
      index = freeJoints.back();
      freeJoints.pop_back();
    } else {
      index = uint32_t(joints.size());
      joints.emplace_back();
    }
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
  void RemoveJoint(uint32_t index) {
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

  // --- Step ------------------------------------------------------------------
  void BeforeStep() {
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

  void AfterStep() {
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

  bool PairAllowed(uint32_t c0, uint32_t c1, bool& trigger) const {
    if (c0 == c1) return false;
    const ColliderSlot& a = colliders[c0];
    const ColliderSlot& b = colliders[c1];
    if (a.body != kNone && a.body == b.body) return false;
    if (!layers.Collides(a.desc.layer, b.desc.layer)) return false;
    trigger = a.desc.isTrigger || b.desc.isTrigger;
    if (trigger) return a.body != kNone || b.body != kNone;
    return IsDynamicBody(a.body) || IsDynamicBody(b.body);
  }

  void PushRaw(uint32_t c0, uint32_t c1, bool trigger, float distance, const ContactPoint* cp) {
    RawPoint r;
    const bool swap = c1 < c0;
    const uint32_t lo = swap ? c1 : c0, hi = swap ? c0 : c1;
    r.pair = {lo, hi, colliders[lo].generation, colliders[hi].generation, trigger};
    r.order = uint32_t(raw.size());
    r.distance = distance;
    r.hasPoint = cp != nullptr;
    if (cp) {
      r.cp = *cp;
      if (swap) {
        std::swap(r.cp.thisCollider, r.cp.otherCollider);
        r.cp.normal = -r.cp.normal;
      }
    }
    raw.push_back(r);
  }

  void CollectPairs() {
    raw.clear();
    const int n = dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
      btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
      const btCollisionObject* o0 = man->getBody0();
      const btCollisionObject* o1 = man->getBody1();
      for (int k = 0; k < man->getNumContacts(); ++k) {
        const btManifoldPoint& pt = man->getContactPoint(k);
        const uint32_t c0 = ColliderOf(o0, pt.m_index0);
        const uint32_t c1 = ColliderOf(o1, pt.m_index1);
        if (c0 == kNone || c1 == kNone) continue;
        bool trigger;
        if (!PairAllowed(c0, c1, trigger)) continue;
        ContactPoint cp;
        cp.point = ToHf(pt.getPositionWorldOnB());
        cp.normal = ToHf(pt.m_normalWorldOnB);  // from o1 towards o0
        cp.separation = pt.getDistance();
        cp.thisCollider = ColliderIdOf(c0);
        cp.otherCollider = ColliderIdOf(c1);
        PushRaw(c0, c1, trigger, pt.getDistance(), &cp);
      }
    }
  }

  // Continuous bodies. Bullet's own sweep ignores compound shapes and
  // triggers, so each solid collider of a fast body is swept here from its
  // pose before the step to its pose after it:
  // 1. a small sphere inside it against solid colliders; on a hit moving into
  //    the surface the body is pulled back to the hit, and the next step's
  //    contact stops it;
  // 2. the collider itself against triggers, up to where the body ended;
  //    every trigger touched counts as overlapping during this step.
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
  struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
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

  void Sweep() {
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
        rb->setInterpolationWorldTransform(now);
        world.updateSingleAabb(rb);
        SyncAttached(b);
      }
      for (int i = 0; i < int(b.children.size()); ++i) {
        const btTransform& child = b.compound->getChildTransform(i);
        TriggerSweep cb;
        cb.impl = this;
        cb.self = b.children[i];
        auto* shape = static_cast<btConvexShape*>(colliders[b.children[i]].shape.get());
        world.convexSweepTest(shape, b.prevCom * child, now * child, cb, 0);
      }
    }
  }

  void BuildEvents() {
    std::sort(raw.begin(), raw.end(), [](const RawPoint& x, const RawPoint& y) {
      return x.pair.Key() != y.pair.Key() ? x.pair < y.pair : x.order < y.order;
    });
    current.clear();
    contactBegins.clear();
    contactPoints.clear();
    triggerEnters.clear();
    triggerExits.clear();
    for (size_t i = 0; i < raw.size();) {
      size_t end = i;
      float minDist = raw[i].distance;
      while (end < raw.size() && raw[end].pair == raw[i].pair) {
        minDist = std::min(minDist, raw[end].distance);
        ++end;
      }
      const Pair& p = raw[i].pair;
      const bool known = std::binary_search(previous.begin(), previous.end(), p);
      // A pair begins when it really touches; Bullet keeps near points for a
      // while, and those keep a known pair alive without re-announcing it.
      if (known || minDist <= 0) {
        current.push_back(p);
        if (!known) {
          if (p.trigger) {
            const bool hiIsTrigger =
                colliders[p.hi].desc.isTrigger && !colliders[p.lo].desc.isTrigger;
            TriggerEvent e{ColliderIdOf(p.lo), ColliderIdOf(p.hi)};
            if (hiIsTrigger) std::swap(e.trigger, e.other);
            triggerEnters.push_back(e);
          } else {
            ContactEvent e;
            e.a = ColliderIdOf(p.lo);
            e.b = ColliderIdOf(p.hi);
            e.bodyA = IdOf(colliders[p.lo].body);
            e.bodyB = IdOf(colliders[p.hi].body);
            e.firstPoint = uint32_t(contactPoints.size());
            for (size_t k = i; k < end; ++k)
              if (raw[k].hasPoint && raw[k].distance <= 0) contactPoints.push_back(raw[k].cp);
            e.pointCount = uint32_t(contactPoints.size()) - e.firstPoint;
            if (e.pointCount > 0) {
              const Vec3 at = contactPoints[e.firstPoint].point;
              e.relativeVelocity = ApproachVelocity(colliders[p.lo].body, at) -
                                   ApproachVelocity(colliders[p.hi].body, at);
            }
            contactBegins.push_back(e);
          }
        }
      }
      i = end;
    }
    // `current` is sorted: raw was sorted by pair.
    for (const Pair& p : previous) {
      if (!p.trigger || std::binary_search(current.begin(), current.end(), p)) continue;
      const ColliderSlot& lo = colliders[p.lo];
      const ColliderSlot& hi = colliders[p.hi];
      if (!lo.alive || !hi.alive || lo.generation != p.genLo || hi.generation != p.genHi) continue;
      TriggerEvent e{ColliderIdOf(p.lo), ColliderIdOf(p.hi)};
      if (hi.desc.isTrigger && !lo.desc.isTrigger) std::swap(e.trigger, e.other);
      triggerExits.push_back(e);
    }
    std::swap(previous, current);
  }

  // Velocity before the step: what a contact's impact speed is made of.
  Vec3 ApproachVelocity(uint32_t body, Vec3 p) const {
    if (body == kNone) return {};
    const BodySlot& b = bodies[body];
    return ToHf(b.prevVelocity + b.prevAngular.cross(ToBt(p) - b.prevCom.getOrigin()));
  }

  Vec3 BodyPointVelocity(uint32_t body, Vec3 p) const {
    if (body == kNone) return {};
    const btRigidBody* rb = bodies[body].rb.get();
    return ToHf(rb->getVelocityInLocalPoint(ToBt(p) - rb->getCenterOfMassPosition()));
  }

  // --- Queries ---------------------------------------------------------------
  // Touching or inside: GJK on the shapes' cores, then their margins. Cheaper
  // than a contact test, which would also compute penetration depths.
  static bool Touches(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                      const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return true;  // cores overlap
    return r.distance <= a->getMargin() + b->getMargin() + 1e-5f;
  }

  bool ColliderPasses(uint32_t ci, uint32_t layerMask, QueryTriggers triggers) const {
    const ColliderSlot& c = colliders[ci];
    if (!c.desc.enabled) return false;
    if (!((layerMask >> c.desc.layer) & 1u)) return false;
    return triggers == QueryTriggers::Collide || !c.desc.isTrigger;
  }

  struct OverlapWalker : btDbvt::ICollide {
    Impl* impl;
    std::span<ColliderId> out;
    int n = 0;
    uint32_t layerMask;
    QueryTriggers triggers;
    void Add(uint32_t ci, const btTransform& where) {
      if (n >= int(out.size())) return;
      const auto* shape = static_cast<const btConvexShape*>(impl->colliders[ci].shape.get());
      if (Touches(impl->queryShape, impl->queryPose, shape, where))
        out[n++] = impl->ColliderIdOf(ci);
    }
    void Process(const btDbvtNode* leaf) override {
      auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == kKindCollider) {
        const uint32_t ci = uint32_t(o->getUserIndex2());
        if (impl->ColliderPasses(ci, layerMask, triggers)) Add(ci, o->getWorldTransform());
      } else if (o->getUserIndex() == kKindBody) {
        BodySlot& b = impl->bodies[o->getUserIndex2()];
        for (int i = 0; i < int(b.children.size()); ++i) {
          const uint32_t ci = b.children[i];
          if (impl->ColliderPasses(ci, layerMask, triggers))
            Add(ci, o->getWorldTransform() * b.compound->getChildTransform(i));
        }
      }
    }
  };

  int Overlap(btConvexShape* shape, const btTransform& pose, std::span<ColliderId> out,
              uint32_t layerMask, QueryTriggers triggers) {
    queryShape = shape;
    queryPose = pose;
    btVector3 mn, mx;
    shape->getAabb(pose, mn, mx);
    OverlapWalker walker;
    walker.impl = this;
    walker.out = out;
    walker.layerMask = layerMask;
    walker.triggers = triggers;
    const btDbvtVolume volume = btDbvtVolume::FromMM(mn, mx);
    for (btDbvt& tree : broadphase.m_sets)
      if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, queryStack, walker);
    std::sort(out.begin(), out.begin() + walker.n,
              [](ColliderId x, ColliderId y) { return x.index < y.index; });
    return walker.n;
  }
};

// ============================================================================

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() {
  impl_->BeforeStep();
  impl_->world.stepSimulation(kDt, 0);
  impl_->AfterStep();
}

Vec3 PhysicsWorld::Gravity() const {
  return ToHf(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vec3 g) {
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b.alive) impl_->ApplyBodyProps(b);
}

const LayerMatrix& PhysicsWorld::Layers() const {
  return impl_->layers;
}

void PhysicsWorld::SetLayers(const LayerMatrix& layers) {
  impl_->layers = layers;
  for (uint32_t i = 0; i < impl_->bodies.size(); ++i)
    if (impl_->bodies[i].alive) impl_->Rebuild(i);
  for (auto& c : impl_->colliders)
    if (c.alive && c.inWorld) {
      impl_->RemoveStandalone(c);
      impl_->AddStandalone(c);
    }
}

uint64_t PhysicsWorld::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  for (const auto& b : impl_->bodies) {
    if (!b.alive) continue;
    const btTransform& t = b.rb->getWorldTransform();
    const btQuaternion q = t.getRotation();
    const float values[] = {t.getOrigin().x(),
                            t.getOrigin().y(),
                            t.getOrigin().z(),
                            q.x(),
                            q.y(),
                            q.z(),
                            q.w(),
                            b.rb->getLinearVelocity().x(),
                            b.rb->getLinearVelocity().y(),
                            b.rb->getLinearVelocity().z(),
                            b.rb->getAngularVelocity().x(),
                            b.rb->getAngularVelocity().y(),
                            b.rb->getAngularVelocity().z()};
    h = Fnv(h, values, sizeof values);
  }
  return h;
}

int PhysicsWorld::BodyCount() const {
  return impl_->bodyCount;
}

btDiscreteDynamicsWorld& PhysicsWorld::Native() {
  return impl_->world;
}

// --- Bodies -------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDesc& d) {
  Impl& I = *impl_;
  uint32_t index;
  if (!I.freeBodies.empty()) {
    index = I.freeBodies.back();
    I.freeBodies.pop_back();
  } else {
    index = uint32_t(I.bodies.size());
    I.bodies.emplace_back();
  }
  Impl::BodySlot& b = I.bodies[index];
  b.alive = true;
  if (!(d.mass > 0))
    HF_LOG_ERROR("PhysicsWorld::CreateBody: mass {} is not positive; using 1", d.mass);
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
  b.rb->setWorldTransform(t);
  b.rb->setInterpolationWorldTransform(t);
  ++I.bodyCount;
  I.Rebuild(index);
  if (!b.kinematic) {
    b.rb->setLinearVelocity(ToBt(d.velocity) * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(ToBt(d.angularVelocity) * b.rb->getAngularFactor());
  }
  return {index, b.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Impl& I = *impl_;
  Impl::BodySlot* b = I.Get(id, "DestroyBody");
  if (!b) return;
  while (!b->joints.empty()) I.RemoveJoint(b->joints.back());
  const std::vector<uint32_t> owned = b->colliders;
  b->colliders.clear();
  I.world.removeRigidBody(b->rb.get());
  for (uint32_t ci : owned) {
    Impl::ColliderSlot& c = I.colliders[ci];
    I.RemoveStandalone(c);
    c.object.reset();
    c.shape.reset();
    c.alive = false;
    ++c.generation;
    I.freeColliders.push_back(ci);
  }
  b->rb.reset();
  b->compound.reset();
  b->alive = false;
  ++b->generation;
  I.freeBodies.push_back(id.index);
  --I.bodyCount;
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return id.index < impl_->bodies.size() && impl_->bodies[id.index].alive &&
         impl_->bodies[id.index].generation == id.generation;
}

float PhysicsWorld::Mass(BodyId id) const {
  auto* b = impl_->Get(id, "Mass");
  return b ? b->mass : 0;
}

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

Vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
  auto* b = impl_->Get(id, "CenterOfMass");
  return b ? ToHf(b->com.getOrigin()) : Vec3{};
}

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

void PhysicsWorld::MovePosition(BodyId id, Vec3 p) {
  auto* b = impl_->Get(id, "MovePosition");
  if (!b) return;
  if (!b->kinematic) {
    SetPosition(id, p);
    return;
  }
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
  b->rb->setLinearVelocity(ToBt(v) * b->rb->getLinearFactor());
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
  if (!impl_->Get(id, "PointVelocity")) return {};
  return impl_->BodyPointVelocity(id.index, p);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
  auto* b = impl_->Get(id, "IsKinematic");
  return b && b->kinematic;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  auto* b = impl_->Get(id, "SetKinematic");
  if (!b || b->kinematic == kinematic) return;
  b->kinematic = kinematic;
  b->hasMove = false;
  b->rb->clearForces();
  // Re-adding is what moves the body between Bullet's static and dynamic lists.
  impl_->Rebuild(id.index);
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
  b->dv.setZero();
  b->dw.setZero();
  b->pending = false;
  b->rb->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id) {
  auto* b = impl_->Get(id, "WakeUp");
  if (b && !b->kinematic) b->rb->activate(true);
}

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
  AddTorque(id, Cross(point - ToHf(b->rb->getCenterOfMassPosition()), f), mode);
}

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
  Vec3 dir = com - (center - Vec3{0, upwardsModifier, 0});
  dir = dir.SqrLength() < 1e-12f ? Vec3::Up() : dir.Normalized();
  AddForce(id, dir * (force * k), mode);
}

// --- Colliders ----------------------------------------------------------------

ColliderId PhysicsWorld::CreateCollider(BodyId body, const ColliderDesc& desc) {
  Impl& I = *impl_;
  if (body && !I.Get(body, "CreateCollider")) return {};
  if (desc.layer < 0 || desc.layer >= kLayerCount) {
    HF_LOG_ERROR("PhysicsWorld::CreateCollider: layer {} out of range 0..31", desc.layer);
    return {};
  }
  uint32_t index;
  if (!I.freeColliders.empty()) {
    index = I.freeColliders.back();
    I.freeColliders.pop_back();
  } else {
    index = uint32_t(I.colliders.size());
    I.colliders.emplace_back();
  }
  Impl::ColliderSlot& c = I.colliders[index];
  c.alive = true;
  c.desc = desc;
  c.body = body ? body.index : kNone;
  c.shape = MakeShape(desc);
  c.inWorld = false;
  c.frame.setIdentity();
  if (body) {
    I.bodies[body.index].colliders.push_back(index);
    if (desc.isTrigger) {
      c.object = std::make_unique<btCollisionObject>();
      I.ConfigureStandalone(index);
      I.AddStandalone(c);
    }
    I.Rebuild(body.index);
  } else {
    c.object = std::make_unique<btCollisionObject>();
    I.ConfigureStandalone(index);
    I.AddStandalone(c);
  }
  return {index, c.generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  Impl& I = *impl_;
  auto* c = I.Get(id, "DestroyCollider");
  if (!c) return;
  I.RemoveStandalone(*c);
  if (c->body != kNone) {
    auto& list = I.bodies[c->body].colliders;
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    I.Rebuild(c->body);  // drops the shape from the compound before it dies
  }
  c->object.reset();
  c->shape.reset();
  c->alive = false;
  ++c->generation;
  I.freeColliders.push_back(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
  return id.index < impl_->colliders.size() && impl_->colliders[id.index].alive &&
         impl_->colliders[id.index].generation == id.generation;
}

ColliderDesc PhysicsWorld::Desc(ColliderId id) const {
  auto* c = impl_->Get(id, "Desc");
  return c ? c->desc : ColliderDesc{};
}

void PhysicsWorld::SetDesc(ColliderId id, const ColliderDesc& desc) {
  Impl& I = *impl_;
  auto* c = I.Get(id, "SetDesc");
  if (!c) return;
  if (desc.layer < 0 || desc.layer >= kLayerCount) {
    HF_LOG_ERROR("PhysicsWorld::SetDesc: layer {} out of range 0..31", desc.layer);
    return;
  }
  const uint32_t body = c->body;
  I.RemoveStandalone(*c);
  // Keep the old shape alive until the compound no longer points at it.
  std::unique_ptr<btConvexInternalShape> old = std::move(c->shape);
  c->desc = desc;
  c->shape = MakeShape(desc);
  const bool standalone = body == kNone || desc.isTrigger;
  if (standalone) {
    if (!c->object) c->object = std::make_unique<btCollisionObject>();
    I.ConfigureStandalone(id.index);
    I.AddStandalone(*c);
  } else {
    c->object.reset();
  }
  if (body != kNone) I.Rebuild(body);
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  auto* c = impl_->Get(id, "SetEnabled");
  if (!c || c->desc.enabled == enabled) return;
  ColliderDesc d = c->desc;
  d.enabled = enabled;
  SetDesc(id, d);
}

void PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
  auto* c = impl_->Get(id, "SetTrigger");
  if (!c || c->desc.isTrigger == trigger) return;
  ColliderDesc d = c->desc;
  d.isTrigger = trigger;
  SetDesc(id, d);
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  auto* c = impl_->Get(id, "SetLayer");
  if (!c || c->desc.layer == layer) return;
  ColliderDesc d = c->desc;
  d.layer = layer;
  SetDesc(id, d);
}

void PhysicsWorld::SetStaticPose(ColliderId id, Vec3 position, Quat rotation) {
  Impl& I = *impl_;
  auto* c = I.Get(id, "SetStaticPose");
  if (!c) return;
  if (c->body != kNone) {
    HF_LOG_ERROR("PhysicsWorld::SetStaticPose: the collider belongs to a body; move the body");
    return;
  }
  c->frame = Tr(position, rotation);
  c->object->setWorldTransform(I.ColliderWorld(*c));
  c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
  if (c->inWorld) I.world.updateSingleAabb(c->object.get());
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
  auto* c = impl_->Get(id, "BodyOf");
  return c ? impl_->IdOf(c->body) : BodyId{};
}

uint64_t PhysicsWorld::UserData(ColliderId id) const {
  auto* c = impl_->Get(id, "UserData");
  return c ? c->desc.userData : 0;
}

Bounds PhysicsWorld::WorldBounds(ColliderId id) const {
  auto* c = impl_->Get(id, "WorldBounds");
  if (!c) return {};
  const btTransform t = impl_->ColliderWorld(*c);
  if (!c->desc.enabled) return {ToHf(t.getOrigin()), {}};
  btVector3 mn, mx;
  c->shape->getAabb(t, mn, mx);
  return {ToHf((mn + mx) * 0.5f), ToHf((mx - mn) * 0.5f)};
}

// --- Joints -------------------------------------------------------------------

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
  Impl& I = *impl_;
  if (!IsValid(id)) {
    HF_LOG_ERROR("PhysicsWorld::DestroyJoint: invalid joint handle ({}, {})", id.index,
                 id.generation);
    return;
  }
  I.RemoveJoint(id.index);
}

bool PhysicsWorld::IsValid(JointId id) const {
  return id.index < impl_->joints.size() && impl_->joints[id.index].alive &&
         impl_->joints[id.index].generation == id.generation;
}

// --- Events -------------------------------------------------------------------

std::span<const ContactEvent> PhysicsWorld::ContactBegins() const {
  return impl_->contactBegins;
}

std::span<const ContactPoint> PhysicsWorld::ContactPoints(const ContactEvent& e) const {
  if (size_t(e.firstPoint) + e.pointCount > impl_->contactPoints.size()) return {};
  return std::span<const ContactPoint>(impl_->contactPoints).subspan(e.firstPoint, e.pointCount);
}

std::span<const TriggerEvent> PhysicsWorld::TriggerEnters() const {
  return impl_->triggerEnters;
}
std::span<const TriggerEvent> PhysicsWorld::TriggerExits() const {
  return impl_->triggerExits;
}

// --- Queries ------------------------------------------------------------------

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::span<ColliderId> out,
                                uint32_t layerMask, QueryTriggers triggers) {
  impl_->querySphere.setUnscaledRadius(std::max(1e-4f, radius));
  return impl_->Overlap(&impl_->querySphere, Tr(center, Quat{}), out, layerMask, triggers);
}

int PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, std::span<ColliderId> out,
                             uint32_t layerMask, QueryTriggers triggers, Quat rotation) {
  btBoxShape& box = impl_->queryBox;
  const btVector3 half = ToBt(halfExtents).absolute();
  box.setMargin(0);
  box.setImplicitShapeDimensions(half);
  return impl_->Overlap(&box, Tr(center, rotation), out, layerMask, triggers);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
                           uint32_t layerMask, QueryTriggers triggers) {
  Impl& I = *impl_;
  const Vec3 dir = direction.Normalized();
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  struct Callback : btCollisionWorld::RayResultCallback {
    Impl* impl;
    uint32_t layerMask;
    QueryTriggers triggers;
    uint32_t collider = kNone;
    btVector3 normal;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o->getUserIndex() == kKindBody || o->getUserIndex() == kKindCollider;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const uint32_t ci = impl->ColliderOf(r.m_collisionObject, child);
      if (ci == kNone || !impl->ColliderPasses(ci, layerMask, triggers))
        return m_closestHitFraction;
      if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      collider = ci;
      normal = normalInWorld
                   ? r.m_hitNormalLocal
                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      return r.m_hitFraction;
    }
  } cb;
  cb.impl = &I;
  cb.layerMask = layerMask;
  cb.triggers = triggers;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  I.world.rayTest(from, to, cb);
  if (cb.collider == kNone) return false;
  hit.collider = I.ColliderIdOf(cb.collider);
  hit.body = I.IdOf(I.colliders[cb.collider].body);
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = ToHf(cb.normal.normalized());
  return true;
}

}  // namespace hf
