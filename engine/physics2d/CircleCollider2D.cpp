/*
 * Supplies the circle form of a collider; FillShape writes only the shape type and radius, so
 * other descriptor fields stay as the caller set them.
 */
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/assets/TypeRegistry.h"

namespace hf {

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}
void CircleCollider2D::FillShape(Fixture2DDesc& d) const {
  d.shape = Shape2DType::Circle;
  d.radius = radius_;
}
void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  t.Base<Collider2D>().Property<float>("radius", &CircleCollider2D::radius,
                                       &CircleCollider2D::SetRadius);
}
HF_COMPONENT(CircleCollider2D);

}  // namespace hf
