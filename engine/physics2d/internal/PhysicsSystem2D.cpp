/*
 * Keeps Rigidbody2D and Collider2D components matched to bodies and fixtures in one
 * PhysicsWorld2D. A collider hangs on the nearest registered body at or above it, or on a static
 * body made just for it, and that link is redone when a body comes or goes or a shape is
 * refreshed. Each body, and each collider with its own static body, remembers the pose last
 * exchanged with the world; PhysicsStep compares against it to find transforms moved from outside.
 * Trigger entries name fixtures, which a table indexed by fixture id turns back into colliders.
 */
#include "engine/physics2d/internal/PhysicsSystem2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace hf {

namespace {
float AngleOf(const Transform& t) {
  // Rotation about z of a rotation that is (mostly) about z.
  const Quat q = t.rotation();
  // The quaternion holds half the angle, hence the factor 2: a turn of 90 degrees has z = w =
  // 0.707, atan2 gives 45 degrees, and the result is 90.
  return 2 * std::atan2(q.z, q.w) * kRad2Deg;
}
Quat RotationOf(float degrees) {
  return Quat::AngleAxis(degrees, {0, 0, 1});
}
Vec2 Flat(Vec3 p) {
  return {p.x, p.y};
}
}  // namespace

PhysicsSystem2D& PhysicsSystem2D::Get() {
  return Engine::Get().GetOrCreateSystem<PhysicsSystem2D>();
}

Collider2D* PhysicsSystem2D::ColliderFor(Fixture2DId id) const {
  if (id.index >= colliderByIndex_.size()) return nullptr;
  Collider2D* c = colliderByIndex_[id.index];
  return c && c->id_ == id ? c : nullptr;
}

void PhysicsSystem2D::Register(Rigidbody2D& rb) {
  if (rb.id_) return;
  Body2DDesc d;
  d.type = rb.type_;
  d.position = Flat(rb.transform().position());
  d.angle = AngleOf(rb.transform());
  d.gravityScale = rb.gravityScale_;
  d.pinned = rb.pinned_;
  rb.id_ = world_.CreateBody(d);
  rb.syncedPosition_ = rb.transform().position();
  rb.syncedRotation_ = rb.transform().rotation();
  bodies_.push_back(&rb);
  // Colliders that registered earlier may sit on a static body or on a body further up, so they
  // move here if this body is now their nearest. OwnerOf skips bodies without an id, so this must
  // follow CreateBody.
  for (Collider2D* c : colliders_)
    if (c->attached_ != &rb && OwnerOf(*c) == &rb) {
      Detach(*c);
      Attach(*c);
    }
}

void PhysicsSystem2D::Unregister(Rigidbody2D& rb) {
  if (!rb.id_) return;
  // Gathered first, because the loops below clear attached_, the one mark of which colliders were
  // on this body.
  std::vector<Collider2D*> orphans;
  for (Collider2D* c : colliders_)
    if (c->attached_ == &rb) orphans.push_back(c);
  world_.DestroyBody(rb.id_);
  for (Collider2D* c : orphans) {
    c->id_ = {};
    c->attached_ = nullptr;
  }
  rb.id_ = {};
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  // The id is already cleared, so OwnerOf passes this body over and finds the next one up, or
  // none, which gives the collider a static body.
  for (Collider2D* c : orphans)
    if (c->isActiveAndEnabled()) Attach(*c);
}

void PhysicsSystem2D::Register(Collider2D& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
  colliders_.push_back(&c);
  Attach(c);
}

void PhysicsSystem2D::Unregister(Collider2D& c) {
  Detach(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
}

void PhysicsSystem2D::Refresh(Collider2D& c) {
  Detach(c);
  Attach(c);
}

Rigidbody2D* PhysicsSystem2D::OwnerOf(const Collider2D& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->id_) return rb;
  return nullptr;
}

void PhysicsSystem2D::Attach(Collider2D& c) {
  Rigidbody2D* owner = OwnerOf(c);
  Fixture2DDesc d;
  c.FillShape(d);
  d.isTrigger = c.isTrigger_;
  Body2DId body;
  if (owner) {
    // The fixture's place on the body: the collider object's offset from the body's.
    const Transform& bt = owner->transform();
    // World offset turned back by the body's rotation. With the body at (2, 0) turned 90 degrees
    // and the collider's centre at (2, 3), the offset (0, 3) becomes (3, 0). The body's scale is
    // not divided out, so the place stays in world units.
    const Vec3 local =
        bt.rotation().Inverse() *
        (c.transform().TransformPoint({c.offset_.x, c.offset_.y, 0}) - bt.position());
    d.center = {local.x, local.y};
    d.angle = AngleOf(c.transform()) - AngleOf(bt);
    body = owner->id_;
  } else {
    Body2DDesc sd;
    sd.type = Body2DType::Static;
    sd.position = Flat(c.transform().position());
    sd.angle = AngleOf(c.transform());
    c.ownBody_ = world_.CreateBody(sd);
    c.syncedPosition_ = c.transform().position();
    c.syncedRotation_ = c.transform().rotation();
    d.center = c.offset_;
    body = c.ownBody_;
  }
  c.id_ = world_.CreateFixture(body, d);
  c.attached_ = owner;
  if (c.id_) {
    if (colliderByIndex_.size() <= c.id_.index) colliderByIndex_.resize(c.id_.index + 1, nullptr);
    colliderByIndex_[c.id_.index] = &c;
  }
}

void PhysicsSystem2D::Detach(Collider2D& c) {
  if (world_.IsValid(c.id_)) world_.DestroyFixture(c.id_);
  if (world_.IsValid(c.ownBody_)) world_.DestroyBody(c.ownBody_);
  c.id_ = {};
  c.ownBody_ = {};
  c.attached_ = nullptr;
}

void PhysicsSystem2D::DeliverTo(GameObject& object, Collider2D& other) {
  const auto& comps = object.components();
  // Disabled components are passed over; the cast picks out those that implement
  // TriggerReceiver2D.
  for (size_t i = 0; i < comps.size(); ++i)
    if (Component* comp = comps[i].get(); comp && comp->isActiveAndEnabled())
      if (auto* r = dynamic_cast<TriggerReceiver2D*>(comp)) r->OnTriggerEnter2D(other);
}

void PhysicsSystem2D::PhysicsStep() {
  for (Rigidbody2D* rb : bodies_) {
    const Transform& t = rb->transform();
    // The comparison is exact: any difference from the pose stored after the last step means the
    // transform was moved since, and the body is put there before stepping.
    if (t.position() != rb->syncedPosition_) world_.SetPosition(rb->id_, Flat(t.position()));
    if (t.rotation() != rb->syncedRotation_) world_.SetAngle(rb->id_, AngleOf(t));
  }
  for (Collider2D* c : colliders_) {
    // Colliders on a Rigidbody2D have no body of their own and move with their owner's.
    if (!c->ownBody_) continue;
    const Transform& t = c->transform();
    if (t.position() == c->syncedPosition_ && t.rotation() == c->syncedRotation_) continue;
    world_.SetPosition(c->ownBody_, Flat(t.position()));
    world_.SetAngle(c->ownBody_, AngleOf(t));
    c->syncedPosition_ = t.position();
    c->syncedRotation_ = t.rotation();
  }
  world_.Step();
  for (Rigidbody2D* rb : bodies_) {
    Transform& t = rb->transform();
    const Vec2 p = world_.Position(rb->id_);
    // The world knows nothing of z, so the transform keeps its own; tilt about x or y is replaced
    // by the pure z rotation.
    t.SetPositionAndRotation({p.x, p.y, t.position().z}, RotationOf(world_.Angle(rb->id_)));
    // Read back from the transform rather than taken from p, so that the next step compares like
    // with like and sees no false move.
    rb->syncedPosition_ = t.position();
    rb->syncedRotation_ = t.rotation();
  }
  for (const Trigger2DEvent& e : world_.TriggerEnters()) {
    // Both colliders hear of the entry, each being told about the other.
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = ColliderFor(side == 0 ? e.trigger : e.other);
      Collider2D* other = ColliderFor(side == 0 ? e.other : e.trigger);
      if (!self || !other) continue;
      DeliverTo(self->gameObject(), *other);
      // The body's object hears too, unless the collider sits on that same object, which would
      // then be told twice.
      if (Rigidbody2D* rb = self->attachedRigidbody();
          rb && &rb->gameObject() != &self->gameObject())
        DeliverTo(rb->gameObject(), *other);
    }
  }
}

}  // namespace hf
