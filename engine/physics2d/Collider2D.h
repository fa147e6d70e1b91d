// Collider2D: the base of BoxCollider2D and CircleCollider2D, a fixture of
// the nearest Rigidbody2D on its object or above (a static body of its own
// otherwise). Trigger entries are delivered after each physics step to the
// components of the collider's object and of its body's object that
// implement TriggerReceiver2D.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/TriggerReceiver2D.h"

namespace hf {

template <class T>
class TypeBuilder;
class PhysicsSystem2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);
  /// Centre of the shape in the object's frame.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  Fixture2DId fixtureId() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Collider2D>& t);

 protected:
  virtual void FillShape(Fixture2DDesc& d) const = 0;
  void ShapeChanged();

 private:
  friend class PhysicsSystem2D;
  bool isTrigger_ = false;
  Vec2 offset_;
  Fixture2DId id_;
  Body2DId ownBody_;     // the static body of a collider without a Rigidbody2D
  Vec3 syncedPosition_;  // pose of a static collider's object when last given to the world
  Quat syncedRotation_;
  Rigidbody2D* attached_ = nullptr;
};

}  // namespace hf
