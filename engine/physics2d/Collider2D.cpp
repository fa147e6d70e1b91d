#include "engine/physics2d/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/PhysicsSystem2D.h"

namespace hf {

void Collider2D::SetIsTrigger(bool t) {
  isTrigger_ = t;
  ShapeChanged();
}
void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  ShapeChanged();
}
void Collider2D::ShapeChanged() {
  if (!id_) return;
  if (auto* s = Engine::Get().GetSystem<PhysicsSystem2D>()) s->Refresh(*this);
}
void Collider2D::OnEnable() {
  Engine::Get().GetOrCreateSystem<PhysicsSystem2D>().Register(*this);
}
void Collider2D::OnDisable() {
  if (auto* s = Engine::Get().GetSystem<PhysicsSystem2D>()) s->Unregister(*this);
}
void Collider2D::Describe(TypeBuilder<Collider2D>& t) {
  t.Property<bool>("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Property<Vec2>("offset", &Collider2D::offset, &Collider2D::SetOffset);
}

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
