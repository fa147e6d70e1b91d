// Joint: the base of joint components. A joint sits on an object with a
// Rigidbody and ties it to `connectedBody` (or to the world when that is
// empty). It is made as soon as both bodies exist, holding their pose at that
// moment, and removed when the component is disabled or destroyed (destroying
// it lets the bodies go). Linked bodies do not collide with each other.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Whether the joint currently holds in the physics world.
  bool isConnected() const;
  JointId jointId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Joint>& t);

 protected:
  /// Makes the joint between this object's body `self` and `other` (invalid: the world).
  virtual JointId Create(PhysicsWorld& world, Rigidbody& self, Rigidbody* other) = 0;
  /// Rebuilds the joint after a change of its settings.
  void SettingsChanged();

 private:
  friend class PhysicsSystem;
  Handle<Rigidbody> connectedBody_;
  JointId id_;
};

}  // namespace hf
