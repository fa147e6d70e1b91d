// BoxCollider: a box of `size` (full edge lengths, in the object's frame).
#pragma once

#include "engine/physics/Collider.h"

namespace hf {

class BoxCollider : public Collider {
 public:
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);
  static void Describe(TypeBuilder<BoxCollider>& t);

 protected:
  void FillShape(ColliderDesc& d, Vec3 scale) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace hf
