/*
 * Turns a capsule's radius, height and axis into the scaled sizes handed to the physics world.
 * Accepted setter values are stored and followed by ShapeChanged(), which refreshes a registered
 * collider; FillShape() supplies the sizes for a given object scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"

namespace hf {

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    HF_LOG_ERROR("CapsuleCollider: direction {} is not 0, 1 or 2; kept {}", axis, direction_);
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::FillShape(ColliderDesc& d, Vec3 scale) const {
  d.shape = ShapeType::Capsule;
  d.direction = direction_;
  const float along = std::abs(scale[direction_]);
  // The cross-section must stay round, so the larger side scale wins: direction 1 with scale (2,
  // 3, 1) gives along 3, across 2.
  const float across =
      std::max(std::abs(scale[(direction_ + 1) % 3]), std::abs(scale[(direction_ + 2) % 3]));
  d.radius = std::abs(radius_) * across;
  // The total height can't drop below the two caps: radius 0.5 and height 2 at scale (4, 1, 1)
  // give radius 2 and height 4, a ball.
  d.height = std::max(std::abs(height_) * along, 2 * d.radius);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property<float>("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property<int>("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

HF_COMPONENT(CapsuleCollider);

}  // namespace hf
