// The world as a whole: construction, gravity, layers, the state hash, and
// what maps Bullet's objects back to slots. The rest of the world's calls
// live in the sources named in internal/WorldImpl.h.
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/WorldImpl.h"

namespace hf {

using namespace physics_internal;

namespace {

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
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
  // A course's worth of room in Bullet's island lists (the ragdoll and the
  // course's loose bodies in one island at most), so that a shot's first
  // steps do not grow them.
  world.GrowIslandLists(128, 256);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints)
    if (j.alive) world.removeConstraint(j.c.get());
  for (auto& c : colliders)
    if (c.alive && c.inWorld) world.removeCollisionObject(c.object.get());
  for (auto& b : bodies)
    if (b.alive) world.removeRigidBody(b.rb.get());
}

// ============================================================================

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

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

bool PhysicsWorld::IsValid(BodyId id) const {
  return impl_->IsLive(id);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
  return impl_->IsLive(id);
}

bool PhysicsWorld::IsValid(JointId id) const {
  return impl_->IsLive(id);
}

}  // namespace hf
