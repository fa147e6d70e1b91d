// CapsuleCollider: a capsule along the object's x, y or z axis (`direction`
// 0, 1, 2), `height` long in total including both caps, of `radius`.
#pragma once

#include "engine/physics/Collider.h"

namespace hf {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);
  static void Describe(TypeBuilder<CapsuleCollider>& t);

 protected:
  void FillShape(ColliderDesc& d, Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace hf
