// What OnCollisionEnter receives: the other side of a contact that began in
// the last physics step, with the contact points seen from this side. Valid
// only during the call (the points live in a buffer reused every step).
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace hf {

class Collider;
class Rigidbody;
class GameObject;

struct CollisionContact {
  Vec3 point;   ///< world space
  Vec3 normal;  ///< unit, pointing out of the other collider towards this one
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  Rigidbody* rigidbody = nullptr;    ///< the other collider's body, null when static
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Collider* thisCollider = nullptr;
  /// This body's velocity minus the other's at the first contact point, just before impact.
  Vec3 relativeVelocity;
  std::span<const CollisionContact> contacts;
};

}  // namespace hf
