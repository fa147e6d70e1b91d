// Value types shared by the 3D physics layer: handles, force modes, collider
// and body descriptions, contact and trigger events, query results.
// Handles are generation-checked: a handle to a destroyed body, collider or
// joint tests invalid in the world instead of dangling. Units: metres,
// kilograms, seconds; angular velocities in radians per second; joint limits
// in degrees.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace hf {

/// How a force vector changes a body's velocity at the next step.
enum class ForceMode {
  Force,          ///< continuous force over one step: dv = F * dt / m
  Acceleration,   ///< continuous acceleration over one step: dv = F * dt
  Impulse,        ///< at once: dv = F / m
  VelocityChange  ///< at once: dv = F
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

enum class ShapeType { Box, Sphere, Capsule };

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xffffffffu;

#define HF_PHYSICS_HANDLE(Name)                                          \
  struct Name {                                                          \
    uint32_t index = 0;                                                  \
    uint32_t generation = 0; /* 0 = never valid */                       \
    constexpr explicit operator bool() const { return generation != 0; } \
    constexpr bool operator==(const Name&) const = default;              \
  };
HF_PHYSICS_HANDLE(BodyId)
HF_PHYSICS_HANDLE(ColliderId)
HF_PHYSICS_HANDLE(JointId)
#undef HF_PHYSICS_HANDLE

/// Per-axis locks in world axes; a locked position axis keeps its coordinate,
/// a locked rotation axis gets no angular velocity about it.
struct AxisLocks {
  bool positionX = false, positionY = false, positionZ = false;
  bool rotationX = false, rotationY = false, rotationZ = false;
  constexpr bool operator==(const AxisLocks&) const = default;
  constexpr bool Any() const { return *this != AxisLocks{}; }
};

struct BodyDesc {
  Vec3 position;  ///< the body's pivot (its object's origin), world space
  Quat rotation;
  float mass = 1;  ///< kg; must be > 0 (ignored while kinematic)
  bool kinematic = false;
  bool useGravity = true;
  /// Sweep this body's colliders each step: it stops at thin solid colliders
  /// and reports every trigger it crosses, however fast it moves.
  bool continuous = false;
  float linearDamping = 0;   ///< per second, Bullet's (1 - d)^dt form
  float angularDamping = 0;  ///< per second
  AxisLocks locks;
  Vec3 velocity;
  Vec3 angularVelocity;
  uint64_t userData = 0;  ///< opaque to the world
};

struct ColliderDesc {
  ShapeType shape = ShapeType::Box;
  Vec3 size{1, 1, 1};   ///< box: full edge lengths
  float radius = 0.5f;  ///< sphere and capsule
  float height = 2;     ///< capsule: total length including both caps
  int direction = 1;    ///< capsule axis: 0 = x, 1 = y, 2 = z
  /// Pose of the shape's centre in its owner's frame: the body's pivot frame,
  /// or for a collider without a body, the frame given by SetStaticPose.
  Vec3 center;
  Quat rotation;
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;  ///< 0..31
  float friction = 0.6f;
  float restitution = 0;
  uint64_t userData = 0;  ///< opaque to the world
};

/// One point of a contact, as seen from collider `thisCollider`.
struct ContactPoint {
  Vec3 point;            ///< world space, on the other collider's surface
  Vec3 normal;           ///< unit, pointing out of the other collider towards this one
  float separation = 0;  ///< negative when penetrating
  ColliderId thisCollider;
  ColliderId otherCollider;
};

/// A contact that began during the last step between two solid colliders.
/// The points are stored from collider a's point of view; flip the normal for b.
struct ContactEvent {
  ColliderId a, b;
  BodyId bodyA, bodyB;      ///< invalid for a collider without a body
  Vec3 relativeVelocity;    ///< velocity of a's body minus b's at the first point
  uint32_t firstPoint = 0;  ///< into PhysicsWorld::ContactPoints()
  uint32_t pointCount = 0;
};

/// A trigger collider and another collider that began (or stopped) overlapping.
struct TriggerEvent {
  ColliderId trigger;
  ColliderId other;
};

struct RayHit {
  ColliderId collider;
  BodyId body;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

}  // namespace hf
