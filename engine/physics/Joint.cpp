/*
 * Keeps a joint component registered with the physics system while it is enabled. Subclasses
 * supply Create(), and changed settings take effect by registering the joint again.
 */
#include "engine/physics/Joint.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace hf {

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  SettingsChanged();
}

bool Joint::isConnected() const {
  auto* system = Engine::Get().GetSystem<PhysicsSystem>();
  // The id alone is not enough: PhysicsWorld::DestroyBody() removes a body's joints, so the world
  // is asked too.
  return system && id_ && system->world().IsValid(id_);
}

void Joint::SettingsChanged() {
  if (!isActiveAndEnabled()) return;
  if (auto* system = Engine::Get().GetSystem<PhysicsSystem>()) {
    // Remaking the joint also takes the bodies' current pose as its new rest pose.
    system->Unregister(*this);
    system->Register(*this);
  }
}

void Joint::OnEnable() {
  Engine::Get().GetOrCreateSystem<PhysicsSystem>().Register(*this);
}

void Joint::OnDisable() {
  if (auto* system = Engine::Get().GetSystem<PhysicsSystem>()) system->Unregister(*this);
}

void Joint::Describe(TypeBuilder<Joint>& t) {
  t.Field("connectedBody", &Joint::connectedBody_);
}

}  // namespace hf
