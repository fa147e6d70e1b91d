// Colliders: shapes, the objects of triggers and of colliders without a body,
// and changes to a collider's description.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

namespace {

// Builds the Bullet shape for a description, clamping sizes so that zero or negative values still
// give a usable shape. The caller owns the result and must keep it alive while an object or
// compound points at it.
std::unique_ptr<btConvexInternalShape> MakeShape(const ColliderDesc& d) {
  switch (d.shape) {
    case ShapeType::Box: {
      // The size holds full edge lengths, while Bullet wants half extents; a size of (2, -4, 6)
      // becomes (1, 2, 3).
      btVector3 half = ToBt(d.size * 0.5f).absolute();
      // Bullet caps the rounding margin at a tenth of the smallest half extent.
      return std::make_unique<btBoxShape>(half);
    }
    case ShapeType::Sphere:
      return std::make_unique<btSphereShape>(std::max(1e-4f, d.radius));
    case ShapeType::Capsule: {
      float r = std::max(1e-4f, d.radius);
      // The height includes both caps, but Bullet takes the distance between the cap centres.
      // Height 2 with radius 0.5 gives 1; height 0.5 with radius 0.5 would give -0.5 and is
      // clamped to 0, leaving a sphere.
      float h = std::max(0.0f, d.height - 2 * r);
      if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return nullptr;
}

}  // namespace

// Does nothing for a collider already in the world or disabled, so callers need not check first.
void PhysicsWorld::Impl::AddStandalone(ColliderSlot& c) {
  if (c.inWorld || !c.desc.enabled) return;
  const int l = c.desc.layer;
  // The layer becomes a single group bit, so layer 3 gives group 8. Bullet reads group and mask
  // when the object is added, hence a layer change needs a remove and a new add.
  world.addCollisionObject(c.object.get(), int(1u << l), int(layers.Mask(l)));
  c.inWorld = true;
  // The index comes from the slot's address, so c must refer to an element of colliders, not to a
  // copy.
  if (c.desc.isTrigger) triggersInWorld.push_back(uint32_t(&c - colliders.data()));
}

// Harmless for a collider that was never added, such as a solid one on a body. The index is erased
// without looking at the description, so it works whichever way isTrigger is set.
void PhysicsWorld::Impl::RemoveStandalone(ColliderSlot& c) {
  if (!c.inWorld) return;
  world.removeCollisionObject(c.object.get());
  c.inWorld = false;
  const auto index = uint32_t(&c - colliders.data());
  std::erase(triggersInWorld, index);
}

// Reads the slot's shape, description and body, so those must be set before the call. It also
// serves to reconfigure an existing object while that is out of the world.
void PhysicsWorld::Impl::ConfigureStandalone(uint32_t index) {
  ColliderSlot& c = colliders[index];
  btCollisionObject* o = c.object.get();
  o->setCollisionShape(c.shape.get());
  o->setUserIndex(kKindCollider);
  // Together with the kind above, this leads from a Bullet object back to its slot.
  o->setUserIndex2(int(index));
  o->setFriction(c.desc.friction);
  o->setRestitution(c.desc.restitution);
  // Bullet still finds the overlaps of such an object but doesn't push anything apart.
  int flags = c.desc.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (c.body == kNone) {
    o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    // Bullet skips pairs in which neither object is active, so a sleeping fixed collider is not
    // tested against sleeping bodies.
    o->forceActivationState(ISLAND_SLEEPING);
  } else {
    // A trigger riding on a body: moved by hand before and after each step,
    // always awake so that it sees sleeping bodies and static colliders.
    o->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    o->forceActivationState(DISABLE_DEACTIVATION);
    // Without this the trigger would overlap the body that carries it.
    o->setIgnoreCollisionCheck(bodies[c.body].rb.get(), true);
  }
  o->setWorldTransform(ColliderWorld(c));
  o->setInterpolationWorldTransform(o->getWorldTransform());
}

// The collider must already be out of the world and out of its body's compound. The object goes
// before the shape because it holds a plain pointer to it.
void PhysicsWorld::Impl::FreeCollider(uint32_t index) {
  ColliderSlot& c = colliders[index];
  c.object.reset();
  c.shape.reset();
  c.alive = false;
  // Ids handed out earlier carry the old generation and no longer match the slot once it is
  // reused.
  ++c.generation;
  freeColliders.push_back(index);
}

// ============================================================================

ColliderId PhysicsWorld::CreateCollider(BodyId body, const ColliderDesc& desc) {
  Impl& I = *impl_;
  // An empty body id is allowed and makes a collider fixed in the world; a non-empty id that isn't
  // found fails.
  if (body && !I.Get(body, "CreateCollider")) return {};
  // Checked before a slot is taken, so a refused call leaves nothing behind, and the shift by
  // layer stays in range.
  if (desc.layer < 0 || desc.layer >= kLayerCount) {
    HF_LOG_ERROR("PhysicsWorld::CreateCollider: layer {} out of range 0..31", desc.layer);
    return {};
  }
  const uint32_t index = Impl::TakeSlot(I.colliders, I.freeColliders);
  Impl::ColliderSlot& c = I.colliders[index];
  c.alive = true;
  c.desc = desc;
  c.body = body ? body.index : kNone;
  c.shape = MakeShape(desc);
  c.inWorld = false;
  c.frame.setIdentity();
  if (body) {
    I.bodies[body.index].colliders.push_back(index);
    // A solid collider on a body gets no object of its own and takes part through the body's
    // compound; a trigger needs a separate object.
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

// The order matters: leave the world, leave the body's list, rebuild the compound, and only then
// free the shape.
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
  I.FreeCollider(id.index);
}

ColliderDesc PhysicsWorld::Desc(ColliderId id) const {
  auto* c = impl_->Get(id, "Desc");
  return c ? c->desc : ColliderDesc{};
}

// Replaces the whole description and the shape but keeps the slot and generation, so the id stays
// valid. The setters below all go through here.
void PhysicsWorld::SetDesc(ColliderId id, const ColliderDesc& desc) {
  Impl& I = *impl_;
  auto* c = I.Get(id, "SetDesc");
  if (!c) return;
  if (desc.layer < 0 || desc.layer >= kLayerCount) {
    HF_LOG_ERROR("PhysicsWorld::SetDesc: layer {} out of range 0..31", desc.layer);
    return;
  }
  const uint32_t body = c->body;
  // Taken out first because shape, layer bits and flags are about to change, and the object still
  // points at the old shape.
  I.RemoveStandalone(*c);
  // Keep the old shape alive until the compound no longer points at it.
  std::unique_ptr<btConvexInternalShape> old = std::move(c->shape);
  c->desc = desc;
  c->shape = MakeShape(desc);
  const bool standalone = body == kNone || desc.isTrigger;
  if (standalone) {
    // A solid collider on a body that turns into a trigger has no object yet; otherwise the
    // existing one is reused.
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
  // Works on a copy, since SetDesc compares nothing and overwrites the slot's description.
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
  // Refreshes the broadphase box at once, so queries before the next step use the new place. An
  // object outside the world has no broadphase entry to refresh.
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
  // A disabled collider reports a point: its position with zero extents.
  if (!c->desc.enabled) return {ToHf(t.getOrigin()), {}};
  btVector3 mn, mx;
  c->shape->getAabb(t, mn, mx);
  // Converts corners to centre and half extents; 1 to 5 along an axis gives centre 3 and extent 2.
  return {ToHf((mn + mx) * 0.5f), ToHf((mx - mn) * 0.5f)};
}
}  // namespace hf
