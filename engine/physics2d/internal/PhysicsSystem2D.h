// PhysicsSystem2D: owns the 2D world and ties it to game objects, on the
// same fixed physics step as the 3D world: poses game code gave to
// transforms go in, the world steps, body poses come back, then trigger
// entries are delivered (see Collider2D). Only x, y and the rotation about
// z of a transform count. A collider's place on its body is fixed when it
// joins the body (or when its shape changes).
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace hf {

class Collider2D;
class GameObject;
class Rigidbody2D;

class PhysicsSystem2D : public EngineSystem {
 public:
  static PhysicsSystem2D& Get();
  PhysicsWorld2D& world() { return world_; }
  void PhysicsStep() override;

  Collider2D* ColliderFor(Fixture2DId id) const;

  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  void Refresh(Collider2D& collider);

 private:
  Rigidbody2D* OwnerOf(const Collider2D& c) const;
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  void DeliverTo(GameObject& object, Collider2D& other);

  PhysicsWorld2D world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> colliderByIndex_;
};

}  // namespace hf
