// Rigidbody2D: makes its object a body of the 2D world (x and y of its
// position, its rotation about z). Colliders2D on the object and its
// children become its fixtures. The wheel of the prize wheel is a dynamic,
// pinned body whose angular velocity is set every physics step.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace hf {

template <class T>
class TypeBuilder;
class PhysicsSystem2D;

class Rigidbody2D : public Component {
 public:
  Body2DType bodyType() const { return type_; }
  void SetBodyType(Body2DType t);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  bool pinned() const { return pinned_; }
  void SetPinned(bool p);

  float angularVelocity() const;  ///< radians per second, counter-clockwise positive
  void SetAngularVelocity(float w);
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float rotation() const;  ///< degrees about z, unwrapped

  bool IsAwake() const;
  void Sleep();
  void WakeUp();
  void SetSleepingAllowed(bool allowed);

  Body2DId bodyId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Rigidbody2D>& t);

 private:
  friend class PhysicsSystem2D;
  PhysicsWorld2D* World() const;
  void Remake();
  Body2DType type_ = Body2DType::Dynamic;
  float gravityScale_ = 1;
  bool pinned_ = false;
  Body2DId id_;
  Vec3 syncedPosition_;
  Quat syncedRotation_;
};

}  // namespace hf
