/*
 * Keeps a box's size and turns it into scaled edge lengths.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/assets/TypeRegistry.h"

namespace hf {

void BoxCollider::SetSize(Vec3 s) {
  size_ = s;
  ShapeChanged();
}

void BoxCollider::FillShape(ColliderDesc& d, Vec3 scale) const {
  d.shape = ShapeType::Box;
  // A mirroring scale still gives positive edges: 2 times -3 becomes 6.
  d.size = {std::abs(size_.x * scale.x), std::abs(size_.y * scale.y), std::abs(size_.z * scale.z)};
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  // Property writes go through SetSize, so ShapeChanged runs.
  t.Base<Collider>().Property<Vec3>("size", &BoxCollider::size, &BoxCollider::SetSize);
}

HF_COMPONENT(BoxCollider);

}  // namespace hf
