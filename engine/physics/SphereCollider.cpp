/*
 * Gives the collider description a sphere sized by the object's scale, and signals a shape change
 * when the radius is set.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/assets/TypeRegistry.h"

namespace hf {

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void SphereCollider::FillShape(ColliderDesc& d, Vec3 scale) const {
  d.shape = ShapeType::Sphere;
  // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
  d.radius =
      std::abs(radius_) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Property<float>("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

HF_COMPONENT(SphereCollider);

}  // namespace hf
