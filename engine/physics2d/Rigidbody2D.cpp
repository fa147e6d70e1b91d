/*
 * Ties a component to a body in the 2D world: enabling registers it with the physics system and
 * disabling unregisters it. Velocity, rotation and sleep calls go straight to the world's body
 * through World(), so without a body the setters do nothing and the getters answer zero or false.
 * Body type, gravity scale and pinning are stored in the component and reach a live body through
 * Remake.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/internal/PhysicsSystem2D.h"

namespace hf {

PhysicsWorld2D* Rigidbody2D::World() const {
  // Both the handle and the system can be absent, so each caller tests the result for null.
  if (!id_) return nullptr;
  auto* s = Engine::Get().GetSystem<PhysicsSystem2D>();
  return s ? &s->world() : nullptr;
}

// These are part of the body's definition: a live body is made again.
void Rigidbody2D::Remake() {
  if (!id_) return;
  if (auto* s = Engine::Get().GetSystem<PhysicsSystem2D>()) {
    // The setters store the new value before coming here, so the second registration can pick it
    // up; the old body has to go first.
    s->Unregister(*this);
    s->Register(*this);
  }
}
void Rigidbody2D::SetBodyType(Body2DType t) {
  type_ = t;
  Remake();
}
void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  Remake();
}
void Rigidbody2D::SetPinned(bool p) {
  pinned_ = p;
  Remake();
}

float Rigidbody2D::angularVelocity() const {
  auto* w = World();
  return w ? w->AngularVelocity(id_) : 0;
}
void Rigidbody2D::SetAngularVelocity(float v) {
  if (auto* w = World()) w->SetAngularVelocity(id_, v);
}
Vec2 Rigidbody2D::velocity() const {
  auto* w = World();
  return w ? w->Velocity(id_) : Vec2{};
}
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (auto* w = World()) w->SetVelocity(id_, v);
}
float Rigidbody2D::rotation() const {
  auto* w = World();
  return w ? w->Angle(id_) : 0;
}
bool Rigidbody2D::IsAwake() const {
  auto* w = World();
  return w && w->IsAwake(id_);
}
void Rigidbody2D::Sleep() {
  if (auto* w = World()) w->Sleep(id_);
}
void Rigidbody2D::WakeUp() {
  if (auto* w = World()) w->WakeUp(id_);
}
void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  if (auto* w = World()) w->SetSleepingAllowed(id_, allowed);
}

void Rigidbody2D::OnEnable() {
  Engine::Get().GetOrCreateSystem<PhysicsSystem2D>().Register(*this);
}
void Rigidbody2D::OnDisable() {
  if (auto* s = Engine::Get().GetSystem<PhysicsSystem2D>()) s->Unregister(*this);
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& t) {
  t.Field("bodyType", &Rigidbody2D::type_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("pinned", &Rigidbody2D::pinned_);
}

HF_COMPONENT(Rigidbody2D);

}  // namespace hf
