// BoxCollider2D: a box of `size` (full width and height) at the collider's offset.
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace hf {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  static void Describe(TypeBuilder<BoxCollider2D>& t);

 protected:
  void FillShape(Fixture2DDesc& d) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace hf
