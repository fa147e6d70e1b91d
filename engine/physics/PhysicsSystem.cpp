#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"

namespace hf {

namespace {
template <class T>
void Erase(std::vector<T*>& v, T* item) {
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}
template <class T>
void Put(std::vector<T*>& table, uint32_t index, T* item) {
  if (table.size() <= index) table.resize(index + 1, nullptr);
  table[index] = item;
}
}  // namespace

PhysicsSystem::PhysicsSystem() {
  static constexpr const char* kLayersFile = "config/PhysicsLayers.json";
  if (Resources::Exists(kLayersFile))
    if (auto cfg = Resources::LoadConfig<PhysicsLayers>())
      world_.SetLayers(cfg->ToMatrix(kLayersFile));
  contactScratch_.reserve(16);
}

PhysicsSystem::~PhysicsSystem() {
  // Components outliving the system (they should not) must not point into it.
  for (Rigidbody* b : bodies_) b->id_ = {};
  for (Collider* c : colliders_) {
    c->id_ = {};
    c->attached_ = nullptr;
  }
  for (Joint* j : joints_) j->id_ = {};
}

PhysicsSystem& PhysicsSystem::Get() {
  return Engine::Get().GetOrCreateSystem<PhysicsSystem>();
}

Collider* PhysicsSystem::ColliderFor(ColliderId id) const {
  if (id.index >= colliderByIndex_.size()) return nullptr;
  Collider* c = colliderByIndex_[id.index];
  return c && c->id_ == id ? c : nullptr;
}

Rigidbody* PhysicsSystem::RigidbodyFor(BodyId id) const {
  if (id.index >= bodyByIndex_.size()) return nullptr;
  Rigidbody* b = bodyByIndex_[id.index];
  return b && b->id_ == id ? b : nullptr;
}

// --- Registration -------------------------------------------------------------

void PhysicsSystem::Register(Rigidbody& rb) {
  if (rb.id_) return;
  Transform& t = rb.transform();
  BodyDesc d;
  d.position = t.position();
  d.rotation = t.rotation();
  d.mass = rb.mass_;
  d.kinematic = rb.isKinematic_;
  d.useGravity = rb.useGravity_;
  d.continuous = rb.continuous_;
  d.linearDamping = rb.drag_;
  d.angularDamping = rb.angularDrag_;
  d.locks = rb.constraints_.ToLocks();
  rb.id_ = world_.CreateBody(d);
  rb.world_ = &world_;
  rb.writtenVersion_ = 0;
  rb.syncedPosition_ = d.position;
  rb.syncedRotation_ = d.rotation;
  Put(bodyByIndex_, rb.id_.index, &rb);
  // Parents before their children: writing a parent's pose after a child's
  // would carry the child along.
  auto below = std::find_if(bodies_.begin(), bodies_.end(), [&](Rigidbody* other) {
    return other->transform().IsChildOf(rb.transform());
  });
  bodies_.insert(below, &rb);
  // Colliders below that were static or on a body further up now move with this one.
  for (Collider* c : colliders_)
    if (c->attached_ != &rb && OwnerOf(*c) == &rb) {
      Detach(*c);
      Attach(*c);
    }
  if (rb.customCenterOfMass_) world_.SetCenterOfMass(rb.id_, rb.centerOfMass_);
  for (Joint* j : joints_) TryConnect(*j);
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
  if (!rb.id_) return;
  std::vector<Collider*> orphans;
  for (Collider* c : colliders_)
    if (c->attached_ == &rb) orphans.push_back(c);
  world_.DestroyBody(rb.id_);  // with its colliders and joints
  for (Collider* c : orphans) {
    c->id_ = {};
    c->attached_ = nullptr;
  }
  rb.id_ = {};
  rb.world_ = nullptr;
  Erase(bodies_, &rb);
  // What stays live falls back to a body further up, or becomes static.
  for (Collider* c : orphans)
    if (c->isActiveAndEnabled()) Attach(*c);
}

void PhysicsSystem::Register(Collider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
  colliders_.push_back(&c);
  Attach(c);
}

void PhysicsSystem::Unregister(Collider& c) {
  Detach(c);
  Erase(colliders_, &c);
}

void PhysicsSystem::Refresh(Collider& c) {
  if (!c.id_) return;
  c.desc_ = DescFor(c, c.attached_);
  world_.SetDesc(c.id_, c.desc_);
}

void PhysicsSystem::Register(Joint& j) {
  if (std::find(joints_.begin(), joints_.end(), &j) != joints_.end()) return;
  joints_.push_back(&j);
  if (!j.gameObject().GetComponent<Rigidbody>())
    HF_LOG_ERROR("{} on '{}' needs a Rigidbody on the same object; it holds nothing",
                 TypeRegistry::Get().Of(j) ? TypeRegistry::Get().Of(j)->name : "Joint",
                 j.gameObject().name());
  TryConnect(j);
}

void PhysicsSystem::Unregister(Joint& j) {
  if (world_.IsValid(j.id_)) world_.DestroyJoint(j.id_);
  j.id_ = {};
  Erase(joints_, &j);
}

std::span<ColliderId> PhysicsSystem::QueryBuffer(size_t n) {
  if (queryIds_.size() < n) queryIds_.resize(n);
  return std::span<ColliderId>(queryIds_).first(n);
}

// --- Colliders ------------------------------------------------------------------

Rigidbody* PhysicsSystem::OwnerOf(const Collider& c) const {
  for (Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->id_) return rb;
  return nullptr;
}

ColliderDesc PhysicsSystem::DescFor(const Collider& c, const Rigidbody* owner) const {
  const Transform& t = c.transform();
  const Vec3 scale = t.lossyScale();
  ColliderDesc d;
  c.FillShape(d, scale);
  d.isTrigger = c.isTrigger_;
  d.friction = c.friction_;
  d.restitution = c.bounciness_;
  d.layer = c.gameObject().layer();
  const Vec3 scaledCenter = Scale(c.center_, scale);
  if (!owner) {
    d.center = scaledCenter;  // in the frame given by SetStaticPose
    return d;
  }
  const Transform& bt = owner->transform();
  const Quat inv = bt.rotation().Inverse();
  d.center = inv * (t.position() + t.rotation() * scaledCenter - bt.position());
  d.rotation = (inv * t.rotation()).Normalized();
  return d;
}

void PhysicsSystem::Attach(Collider& c) {
  Rigidbody* owner = OwnerOf(c);
  c.desc_ = DescFor(c, owner);
  c.id_ = world_.CreateCollider(owner ? owner->id_ : BodyId{}, c.desc_);
  c.attached_ = owner;
  c.syncedPosition_ = c.transform().position();
  c.syncedRotation_ = c.transform().rotation();
  c.syncedScale_ = c.transform().lossyScale();
  if (!c.id_) return;
  if (!owner) world_.SetStaticPose(c.id_, c.syncedPosition_, c.syncedRotation_);
  Put(colliderByIndex_, c.id_.index, &c);
}

void PhysicsSystem::Detach(Collider& c) {
  if (c.id_ && world_.IsValid(c.id_)) world_.DestroyCollider(c.id_);
  c.id_ = {};
  c.attached_ = nullptr;
}

void PhysicsSystem::TryConnect(Joint& j) {
  if (!j.isActiveAndEnabled() || world_.IsValid(j.id_)) return;
  Rigidbody* self = j.gameObject().GetComponent<Rigidbody>();
  if (!self || !self->id_) return;
  Rigidbody* other = j.connectedBody();
  if (other && !other->id_) return;  // waits until the other body exists
  j.id_ = j.Create(world_, *self, other);
}

// --- Step -----------------------------------------------------------------------

void PhysicsSystem::SyncIn() {
  for (Joint* j : joints_)
    if (!j->id_) TryConnect(*j);
  // A transform whose pose version is the one seen at the last sync still
  // has the pose the world knows: only the others are compared.
  for (Rigidbody* rb : bodies_) {
    const Transform& t = rb->transform();
    if (t.poseVersion() == rb->syncedVersion_) continue;
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (p != rb->syncedPosition_ || q != rb->syncedRotation_) {
      world_.SetPose(rb->id_, p, q);  // moved by game code: a jump
      rb->syncedPosition_ = p;
      rb->syncedRotation_ = q;
    }
    rb->syncedVersion_ = t.poseVersion();
  }
  for (Collider* c : colliders_) {
    if (!c->id_) continue;
    if (c->gameObject().layer() != c->desc_.layer) {
      c->desc_.layer = c->gameObject().layer();
      world_.SetLayer(c->id_, c->desc_.layer);
    }
    const Transform& t = c->transform();
    const uint32_t version = t.poseVersion();
    if (version == c->syncedVersion_) continue;
    if (Rigidbody* rb = c->attached_;
        rb && version == rb->writtenVersion_ && &c->gameObject() == &rb->gameObject()) {
      // On its body's own object, and all that changed is the pose the
      // last step wrote (and read back): the world has it already.
      c->syncedVersion_ = version;
      continue;
    }
    if (const Vec3 scale = t.lossyScale(); scale != c->syncedScale_) {
      // Rescaled by game code (a platform stretched to length): rebuild the shape.
      c->syncedScale_ = scale;
      Refresh(*c);
    }
    if (!c->attached_) {
      const Vec3 p = t.position();
      const Quat q = t.rotation();
      if (p != c->syncedPosition_ || q != c->syncedRotation_) {
        world_.SetStaticPose(c->id_, p, q);
        c->syncedPosition_ = p;
        c->syncedRotation_ = q;
      }
    } else if (&c->gameObject() != &c->attached_->gameObject()) {
      // A collider on a child object: its place on the body may have changed.
      const ColliderDesc d = DescFor(*c, c->attached_);
      if (d.center != c->desc_.center || d.rotation != c->desc_.rotation) {
        c->desc_ = d;
        world_.SetDesc(c->id_, d);
      }
    }
    t.position();  // a clean pose, so that any later change raises the version
    c->syncedVersion_ = t.poseVersion();
  }
}

void PhysicsSystem::SyncOut() {
  for (Rigidbody* rb : bodies_) {
    Vec3 p;
    Quat q;
    if (!world_.AwakePose(rb->id_, p, q)) continue;
    Transform& t = rb->transform();
    t.SetPositionAndRotation(p, q);
    // Read back what the transform made of the pose (a parent's inverse may
    // round it), which also leaves it clean, so that a later move of a
    // parent raises its pose version.
    rb->syncedPosition_ = t.position();
    rb->syncedRotation_ = t.rotation();
    rb->syncedVersion_ = t.poseVersion();
    rb->writtenVersion_ = rb->syncedVersion_;
  }
}

void PhysicsSystem::PhysicsStep() {
  SyncIn();
  world_.Step();
  SyncOut();
  Deliver();
}

void PhysicsSystem::DeliverTo(GameObject& object, const Collision& collision) {
  const auto& comps = object.components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (Component* comp = comps[i].get(); comp && comp->isActiveAndEnabled())
      comp->OnCollisionEnter(collision);
}

void PhysicsSystem::DeliverTo(GameObject& object, Collider& other) {
  const auto& comps = object.components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (Component* comp = comps[i].get(); comp && comp->isActiveAndEnabled())
      comp->OnTriggerEnter(other);
}

void PhysicsSystem::DeliverTrigger(Collider& self, Collider& other) {
  GameObject& object = self.gameObject();
  DeliverTo(object, other);
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &object)
    DeliverTo(rb->gameObject(), other);
}

void PhysicsSystem::Deliver() {
  // The world's event lists stay put until the next step, whatever the
  // callbacks do; components are looked up again before every call because a
  // callback may take colliders out of the world.
  for (const ContactEvent& e : world_.ContactBegins()) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = ColliderFor(side == 0 ? e.a : e.b);
      Collider* other = ColliderFor(side == 0 ? e.b : e.a);
      if (!self || !other) continue;
      contactScratch_.clear();
      for (const ContactPoint& p : world_.ContactPoints(e))
        contactScratch_.push_back(
            {p.point, side == 0 ? p.normal : -p.normal, p.separation, self, other});
      Collision col;
      col.collider = other;
      col.rigidbody = other->attachedRigidbody();
      col.gameObject = &other->gameObject();
      col.thisCollider = self;
      col.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
      col.contacts = contactScratch_;
      GameObject& object = self->gameObject();
      DeliverTo(object, col);
      if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &object)
        DeliverTo(rb->gameObject(), col);
    }
  }
  for (const TriggerEvent& e : world_.TriggerEnters()) {
    Collider* trigger = ColliderFor(e.trigger);
    Collider* other = ColliderFor(e.other);
    if (trigger && other) DeliverTrigger(*trigger, *other);
    trigger = ColliderFor(e.trigger);
    other = ColliderFor(e.other);
    if (trigger && other) DeliverTrigger(*other, *trigger);
  }
}

}  // namespace hf
