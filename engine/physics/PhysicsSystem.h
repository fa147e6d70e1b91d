// PhysicsSystem: owns the scene's PhysicsWorld and ties it to game objects.
// - Rigidbody, Collider and Joint components register themselves while they
//   are live (enabled, object active); leaving (disable, destroy, scene
//   unload) takes them out of the world.
// - Each physics step: joints waiting for their bodies connect; poses that
//   game code gave to transforms of bodies and static colliders, and layer
//   changes, go to the world; the world steps; body poses go back to the
//   transforms; then OnCollisionEnter and OnTriggerEnter are delivered, in
//   the world's order (by collider ids), to the live components of the
//   collider's object and then of its body's object, first for the
//   lower-id side of each pair.
// - The layer matrix comes from the PhysicsLayers configuration asset.
#pragma once

#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace hf {

class Collider;
class GameObject;
class Joint;
class Rigidbody;

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  /// The system of the current Engine (created on first use).
  static PhysicsSystem& Get();

  PhysicsWorld& world() { return world_; }
  const LayerMatrix& layers() const { return world_.Layers(); }
  void SetLayers(const LayerMatrix& layers) { world_.SetLayers(layers); }

  void PhysicsStep() override;

  /// The live component behind a world handle, or null.
  Collider* ColliderFor(ColliderId id) const;
  Rigidbody* RigidbodyFor(BodyId id) const;

  // Called by the components.
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Refresh(Collider& collider);
  void Register(Joint& joint);
  void Unregister(Joint& joint);

  /// A reused buffer of at least n handles, for queries that must not allocate.
  std::span<ColliderId> QueryBuffer(size_t n);

 private:
  Rigidbody* OwnerOf(const Collider& c) const;
  ColliderDesc DescFor(const Collider& c, const Rigidbody* owner) const;
  void Attach(Collider& c);
  void Detach(Collider& c);
  void TryConnect(Joint& j);
  void SyncIn();
  void SyncOut();
  void Deliver();
  void DeliverTo(GameObject& object, const Collision& collision);
  void DeliverTo(GameObject& object, Collider& other);
  void DeliverTrigger(Collider& self, Collider& other);

  PhysicsWorld world_;
  std::vector<Rigidbody*> bodies_;    // registration order
  std::vector<Collider*> colliders_;  // registration order
  std::vector<Joint*> joints_;
  std::vector<Collider*> colliderByIndex_;
  std::vector<Rigidbody*> bodyByIndex_;
  std::vector<CollisionContact> contactScratch_;
  std::vector<ColliderId> queryIds_;
};

}  // namespace hf
