/*
 * Registers a collider with the 2D physics system when enabled and passes on later edits; setters
 * store the value before calling ShapeChanged, because Refresh is handed only the collider.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/internal/PhysicsSystem2D.h"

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
  // Without a fixture there is nothing to refresh; the new value just stays in its member.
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

}  // namespace hf
