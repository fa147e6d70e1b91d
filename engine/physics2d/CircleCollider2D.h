// CircleCollider2D: a circle of `radius` at the collider's offset.
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace hf {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  static void Describe(TypeBuilder<CircleCollider2D>& t);

 protected:
  void FillShape(Fixture2DDesc& d) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace hf
