// Collider: the base of the box, sphere and capsule collider components. A
// collider belongs to the nearest enabled Rigidbody on its object or above
// it (one body, several colliders) and is static otherwise. Its layer is its
// object's layer; its size follows the object's scale. Disabling the
// component (or its object) takes it out of the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class Rigidbody;
class PhysicsSystem;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Offset of the shape's centre in the object's frame (scaled with it).
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  /// The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const { return attached_; }
  /// World-space bounds (empty when not in the world).
  Bounds bounds() const;
  ColliderId colliderId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Collider>& t);

 protected:
  /// Fills shape, size, radius, height and direction for an object scale of `scale`.
  virtual void FillShape(ColliderDesc& d, Vec3 scale) const = 0;
  /// Tells the world that the shape changed.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  bool isTrigger_ = false;
  Vec3 center_;
  float friction_ = 0.6f;
  float bounciness_ = 0;
  // Owned by the physics system while registered.
  ColliderId id_;
  Rigidbody* attached_ = nullptr;
  Vec3 syncedPosition_;  // world pose of the object when last given to the world
  Quat syncedRotation_;
  uint32_t syncedVersion_ = 0;  // transform pose version when the pose above was current
  Vec3 syncedScale_{1, 1, 1};   // lossy scale the shape was last built for
  ColliderDesc desc_;
};

}  // namespace hf
