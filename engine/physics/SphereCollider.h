// SphereCollider: a sphere of `radius`, scaled by the largest axis of the object's scale.
#pragma once

#include "engine/physics/Collider.h"

namespace hf {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  static void Describe(TypeBuilder<SphereCollider>& t);

 protected:
  void FillShape(ColliderDesc& d, Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace hf
