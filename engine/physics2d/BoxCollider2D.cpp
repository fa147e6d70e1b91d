/*
 * Supplies the box form of a collider: a new size is stored first, then ShapeChanged passes it on
 * if a fixture exists.
 */
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/assets/TypeRegistry.h"

namespace hf {

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  ShapeChanged();
}
void BoxCollider2D::FillShape(Fixture2DDesc& d) const {
  d.shape = Shape2DType::Box;
  d.size = size_;
}
void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  t.Base<Collider2D>().Property<Vec2>("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}
HF_COMPONENT(BoxCollider2D);

}  // namespace hf
