// Rigidbody: makes its object a simulated body. The colliders on the object
// and on its children (down to the next Rigidbody) form its shape; its centre
// of mass comes from them unless set. The physics system moves the object's
// transform after each step; game code that sets the transform makes the body
// jump there at the next step. Forces and torques take effect at the next
// step (see ForceMode). Values set before the body exists (while disabled,
// or from a scene file) are applied when it is created.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class PhysicsSystem;
class PhysicsWorld;

/// Per-axis freezes of a body, in world axes.
struct RigidbodyConstraints {
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
  bool operator==(const RigidbodyConstraints&) const = default;
  AxisLocks ToLocks() const {
    return {freezePositionX, freezePositionY, freezePositionZ,
            freezeRotationX, freezeRotationY, freezeRotationZ};
  }
  static void Describe(TypeBuilder<RigidbodyConstraints>& t);
};

class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float kg);
  /// Linear and angular damping per second.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  /// Swept against thin colliders and triggers each step (a fast, small ball).
  bool continuous() const { return continuous_; }
  void SetContinuous(bool c);
  const RigidbodyConstraints& constraints() const { return constraints_; }
  void SetConstraints(const RigidbodyConstraints& c);

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  ///< radians per second
  void SetAngularVelocity(Vec3 w);
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  /// The body's pose (its object's origin); setting it is a jump.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  /// Kinematic bodies: reach this pose by the end of the next step, pushing
  /// what is in the way. Dynamic bodies jump.
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  /// Centre of mass in the object's frame.
  Vec3 centerOfMass() const;
  void SetCenterOfMass(Vec3 local);
  void ResetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  /// See PhysicsWorld::AddExplosionForce.
  void AddExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  /// The body in the physics world (invalid while the component is not live).
  BodyId bodyId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsSystem;
  PhysicsWorld* World() const;  // null while there is no body

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool continuous_ = false;
  RigidbodyConstraints constraints_;
  bool customCenterOfMass_ = false;
  Vec3 centerOfMass_;
  // Owned by the physics system while registered.
  BodyId id_;
  Vec3 syncedPosition_;  // the transform's world pose as last written by the system
  Quat syncedRotation_;
  uint32_t syncedVersion_ = 0;     // transform pose version when the pose above was current
  uint32_t writtenVersion_ = 0;    // transform pose version right after the system wrote the pose
  PhysicsWorld* world_ = nullptr;  // the world holding the body while id_ is set
};

}  // namespace hf
