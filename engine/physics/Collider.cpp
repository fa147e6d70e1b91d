/*
 * Ties a collider component to the physics system. Enabling registers it, disabling unregisters
 * it, and in between the setters pass their changes on through ShapeChanged(). The system sets id_
 * while the collider is registered, so the methods here test id_ to know whether it is in the
 * world.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace hf {

void Collider::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 c) {
  center_ = c;
  ShapeChanged();
}

void Collider::SetFriction(float f) {
  friction_ = f;
  ShapeChanged();
}

void Collider::SetBounciness(float b) {
  bounciness_ = b;
  ShapeChanged();
}

Bounds Collider::bounds() const {
  auto* system = Engine::Get().GetSystem<PhysicsSystem>();
  if (!system || !id_) return {transform().position(), {}};
  return system->world().WorldBounds(id_);
}

void Collider::ShapeChanged() {
  // With no id there is nothing to refresh; the stored value simply waits for registration.
  if (!id_) return;
  if (auto* system = Engine::Get().GetSystem<PhysicsSystem>()) system->Refresh(*this);
}

void Collider::OnEnable() {
  Engine::Get().GetOrCreateSystem<PhysicsSystem>().Register(*this);
}

void Collider::OnDisable() {
  // Looks the system up without creating it: with no system there is nothing to leave.
  if (auto* system = Engine::Get().GetSystem<PhysicsSystem>()) system->Unregister(*this);
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Property<bool>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
      .Property<Vec3>("center", &Collider::center, &Collider::SetCenter)
      .Property<float>("friction", &Collider::friction, &Collider::SetFriction)
      .Property<float>("bounciness", &Collider::bounciness, &Collider::SetBounciness);
}

}  // namespace hf
