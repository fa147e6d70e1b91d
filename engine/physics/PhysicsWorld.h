// A Bullet rigid-body world that knows no game type and hands out handles.
//
// Contract:
// - Step() advances exactly one fixed step of kFixedStep seconds (one
//   internal Bullet step). Same calls in the same order on a fresh world give
//   bit-identical results.
// - A body has a pivot (its object's origin) and a centre of mass taken from
//   its solid colliders (or set). Positions and rotations are the pivot's;
//   setting them is a jump. MovePosition/MoveRotation of a kinematic body
//   reach the target within the next step and push dynamic bodies on the way.
// - AddForce/AddTorque/AddExplosionForce accumulate; the velocity changes at
//   the next Step(), so a read right after the call still sees the old value.
// - Solid colliders of one body form one rigid compound and share one
//   collision filter: the layer of its first enabled solid collider. Trigger
//   colliders and colliders without a body are separate objects with their own layer.
// - Contact begins and trigger enters/exits are gathered after each step,
//   one per collider pair per beginning, sorted by collider ids, and stay
//   readable until the next Step(). Solid contacts need a dynamic body on
//   one side; trigger events need a body (dynamic or kinematic) on one side.
// - Bullet's own sleeping is tuned so low that a sleeping body really is at
//   rest (every velocity component below 0.05).
// - Queries honour a layer mask and QueryTriggers; OverlapBox/OverlapSphere
//   fill a caller's buffer and do not allocate.
// Invalid handles are logged once per call and the call does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/FixedStep.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

/// A joint that keeps a limited relative rotation and no relative translation:
/// the ragdoll's shoulders, hips, knees. The joint frame sits at `anchor` in
/// body A's pivot frame with axes `axes`; limits are rotations of B relative
/// to A about that frame's x, y and z, measured from the pose at creation.
/// Keep |y| limits within 90 degrees (the middle Euler axis).
struct LimitedJointDesc {
  Vec3 anchor;
  Quat axes;
  Vec3 lowerLimit{-45, -45, -45};  ///< degrees, each <= 0
  Vec3 upperLimit{45, 45, 45};     ///< degrees, each >= 0
};

class PhysicsWorld {
 public:
  static constexpr float kFixedStep = hf::kFixedStep;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- World ---------------------------------------------------------------
  void Step();
  Vec3 Gravity() const;
  void SetGravity(Vec3 g);
  const LayerMatrix& Layers() const;
  /// Replaces the matrix; existing pairs are re-filtered at once.
  void SetLayers(const LayerMatrix& layers);
  /// Hash of every body's position, rotation and velocities (bit patterns).
  uint64_t StateHash() const;
  int BodyCount() const;

  // --- Bodies --------------------------------------------------------------
  BodyId CreateBody(const BodyDesc& desc);
  /// Also destroys the body's colliders and joints.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;

  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  /// Centre of mass in the pivot frame.
  Vec3 CenterOfMass(BodyId body) const;
  void SetCenterOfMass(BodyId body, Vec3 local);
  /// Back to the centre of mass of the solid colliders.
  void ResetCenterOfMass(BodyId body);
  Vec3 WorldCenterOfMass(BodyId body) const;

  Vec3 Position(BodyId body) const;
  Quat Rotation(BodyId body) const;
  /// Position and Rotation together, from one pivot computation; false (and
  /// nothing written) for an invalid id or a sleeping body.
  bool AwakePose(BodyId body, Vec3& position, Quat& rotation) const;
  void SetPosition(BodyId body, Vec3 p);
  void SetRotation(BodyId body, Quat r);
  void SetPose(BodyId body, Vec3 p, Quat r);
  void MovePosition(BodyId body, Vec3 p);
  void MoveRotation(BodyId body, Quat r);

  /// Velocity of the centre of mass (m/s) and angular velocity (rad/s).
  Vec3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vec3 v);
  Vec3 AngularVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, Vec3 w);
  /// Velocity of the body's material at world point p.
  Vec3 PointVelocity(BodyId body, Vec3 p) const;

  bool IsKinematic(BodyId body) const;
  void SetKinematic(BodyId body, bool kinematic);
  bool UseGravity(BodyId body) const;
  void SetUseGravity(BodyId body, bool use);
  AxisLocks Locks(BodyId body) const;
  void SetLocks(BodyId body, AxisLocks locks);
  bool IsContinuous(BodyId body) const;
  void SetContinuous(BodyId body, bool continuous);
  void SetDamping(BodyId body, float linear, float angular);
  uint64_t UserData(BodyId body) const;

  bool IsSleeping(BodyId body) const;
  void Sleep(BodyId body);
  void WakeUp(BodyId body);

  void AddForce(BodyId body, Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId body, Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Force at a world point: the linear part plus the torque about the centre of mass.
  void AddForceAtPosition(BodyId body, Vec3 force, Vec3 point, ForceMode mode = ForceMode::Force);
  /// Pushes the body's centre of mass away from `center`: full `force` at the
  /// centre falling linearly to 0 at `radius` (radius 0: full force anywhere),
  /// nothing beyond. The direction is taken from a centre lowered by
  /// `upwardsModifier`, which lifts what lies beside the blast.
  void AddExplosionForce(BodyId body, float force, Vec3 center, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  // --- Colliders -----------------------------------------------------------
  /// `body` may be invalid: a collider that never moves unless SetStaticPose moves it.
  ColliderId CreateCollider(BodyId body, const ColliderDesc& desc);
  void DestroyCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  ColliderDesc Desc(ColliderId collider) const;
  /// Replaces shape, offsets, flags and layer; the body's mass properties follow.
  void SetDesc(ColliderId collider, const ColliderDesc& desc);
  void SetEnabled(ColliderId collider, bool enabled);
  void SetTrigger(ColliderId collider, bool trigger);
  void SetLayer(ColliderId collider, int layer);
  /// Frame of a collider without a body (its object's pose).
  void SetStaticPose(ColliderId collider, Vec3 position, Quat rotation);
  BodyId BodyOf(ColliderId collider) const;
  uint64_t UserData(ColliderId collider) const;
  /// World-space axis-aligned bounds (empty at the pose when disabled).
  Bounds WorldBounds(ColliderId collider) const;

  // --- Joints --------------------------------------------------------------
  /// Holds the current relative pose of a and b; b may be invalid (the world).
  JointId CreateFixedJoint(BodyId a, BodyId b);
  JointId CreateLimitedJoint(BodyId a, BodyId b, const LimitedJointDesc& desc);
  void DestroyJoint(JointId joint);
  bool IsValid(JointId joint) const;

  // --- Events of the last step ---------------------------------------------
  std::span<const ContactEvent> ContactBegins() const;
  std::span<const ContactPoint> ContactPoints(const ContactEvent& e) const;
  std::span<const TriggerEvent> TriggerEnters() const;
  std::span<const TriggerEvent> TriggerExits() const;

  // --- Queries ---------------------------------------------------------------
  /// Colliders touching or inside the sphere, sorted by id, into `out`;
  /// returns how many were written (those that do not fit are left out).
  int OverlapSphere(Vec3 center, float radius, std::span<ColliderId> out,
                    uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
  /// The same for a box given by centre, half extents and rotation.
  int OverlapBox(Vec3 center, Vec3 halfExtents, std::span<ColliderId> out,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                 Quat rotation = Quat::Identity());
  /// Nearest hit along the ray within maxDistance.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

 private:
  friend struct PhysicsWorldAccess;  // the physics module's internal headers
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace hf
