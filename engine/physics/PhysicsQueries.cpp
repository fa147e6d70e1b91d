// Queries: overlap tests of a sphere or box against the broadphase trees,
// into the caller's buffer and without allocating, and ray casts.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

namespace {

// Touching or inside: GJK on the shapes' cores, then their margins. Cheaper
// than a contact test, which would also compute penetration depths.
bool Touches(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
             const btTransform& tb) {
  // Distance works on the shapes without their margins, so the margins are added back in the
  // comparison below. A sphere is all margin: radii 0.5 and 0.3 with centres 0.75 apart give 0.75
  // <= 0.8, a touch.
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return true;  // cores overlap
  return r.distance <= a->getMargin() + b->getMargin() + 1e-5f;
}

}  // namespace

// The filter shared by overlaps and rays. The mask holds one bit per layer number: 0x9 admits
// layers 0 and 3. The layer must stay below 32 for the shift to be valid.
bool PhysicsWorld::Impl::ColliderPasses(uint32_t ci, uint32_t layerMask,
                                        QueryTriggers triggers) const {
  const ColliderSlot& c = colliders[ci];
  if (!c.desc.enabled) return false;
  if (!((layerMask >> c.desc.layer) & 1u)) return false;
  return triggers == QueryTriggers::Collide || !c.desc.isTrigger;
}

// Gets each broadphase leaf whose box meets the query's box, then runs the exact test per
// collider. It reads the query shape and pose from the Impl, so Overlap must set them before the
// walk.
struct PhysicsWorld::Impl::OverlapWalker : btDbvt::ICollide {
  Impl* impl;
  std::span<ColliderId> out;
  int n = 0;
  uint32_t layerMask;
  QueryTriggers triggers;
  void Add(uint32_t ci, const btTransform& where) {
    // A full buffer drops further hits, so a count equal to the buffer's size may mean there were
    // more. Which ones are kept depends on the tree walk.
    if (n >= int(out.size())) return;
    const auto* shape = static_cast<const btConvexShape*>(impl->colliders[ci].shape.get());
    if (Touches(impl->queryShape, impl->queryPose, shape, where)) out[n++] = impl->ColliderIdOf(ci);
  }
  void Process(const btDbvtNode* leaf) override {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // The user index tells the kind of object; the second one is its slot number in colliders or
    // bodies.
    if (o->getUserIndex() == kKindCollider) {
      const uint32_t ci = uint32_t(o->getUserIndex2());
      if (impl->ColliderPasses(ci, layerMask, triggers)) Add(ci, o->getWorldTransform());
    } else if (o->getUserIndex() == kKindBody) {
      BodySlot& b = impl->bodies[o->getUserIndex2()];
      // One leaf covers the whole compound, so each child is filtered and tested by itself. Child
      // i of the compound must match children[i].
      for (int i = 0; i < int(b.children.size()); ++i) {
        const uint32_t ci = b.children[i];
        if (impl->ColliderPasses(ci, layerMask, triggers))
          Add(ci, o->getWorldTransform() * b.compound->getChildTransform(i));
      }
    }
  }
};

int PhysicsWorld::Impl::Overlap(btConvexShape* shape, const btTransform& pose,
                                std::span<ColliderId> out, uint32_t layerMask,
                                QueryTriggers triggers) {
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
  // The broadphase keeps its objects in two trees, each object in one of them, so both are walked
  // and no collider comes up twice. The reused queryStack spares an allocation.
  for (btDbvt& tree : broadphase.m_sets)
    if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, queryStack, walker);
  // Tree order varies with how the trees were built; sorting by index gives callers a stable
  // order.
  std::sort(out.begin(), out.begin() + walker.n,
            [](ColliderId x, ColliderId y) { return x.index < y.index; });
  return walker.n;
}

// ============================================================================

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::span<ColliderId> out,
                                uint32_t layerMask, QueryTriggers triggers) {
  // Zero and negative radii become 0.0001, so the query acts as a point.
  impl_->querySphere.setUnscaledRadius(std::max(1e-4f, radius));
  return impl_->Overlap(&impl_->querySphere, Tr(center, Quat{}), out, layerMask, triggers);
}

int PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, std::span<ColliderId> out,
                             uint32_t layerMask, QueryTriggers triggers, Quat rotation) {
  btBoxShape& box = impl_->queryBox;
  const btVector3 half = ToBt(halfExtents).absolute();
  // The margin goes first because setMargin adjusts the stored dimensions by the old margin. With
  // margin zero, the dimensions set next are the full half extents.
  box.setMargin(0);
  box.setImplicitShapeDimensions(half);
  return impl_->Overlap(&box, Tr(center, rotation), out, layerMask, triggers);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
                           uint32_t layerMask, QueryTriggers triggers) {
  Impl& I = *impl_;
  const Vec3 dir = direction.Normalized();
  // The negated comparison also rejects a NaN distance. On every false return the caller's hit is
  // left untouched.
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  struct Callback : btCollisionWorld::RayResultCallback {
    Impl* impl;
    uint32_t layerMask;
    QueryTriggers triggers;
    uint32_t collider = kNone;
    btVector3 normal;
    // Only the kind of object is checked here, as a body's children may differ in layer and
    // trigger flag; those are checked per hit below.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o->getUserIndex() == kKindBody || o->getUserIndex() == kKindCollider;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      // For a compound, Bullet passes the child's index in the triangle index; -1 means no child
      // was named.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const uint32_t ci = impl->ColliderOf(r.m_collisionObject, child);
      // Returning the fraction unchanged lets the ray go on, so a filtered collider doesn't hide
      // one behind it.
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
  // The fraction runs from 0 to 1 along the ray: 0.25 of a maxDistance of 40 is a distance of 10.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = origin + dir * hit.distance;
  hit.normal = ToHf(cb.normal.normalized());
  return true;
}
}  // namespace hf
