#include "game/gameplay/Portal.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rx/Sequence.h"
#include "game/audio/SoundEffects.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

Vec3 Portal::EntrancePosition() const {
  SphereCollider* c = entranceCollider.Get();
  if (!c) return transform().position();
  // The centre offset is added as it is, without the object's rotation or scale.
  return c->transform().position() + c->center();
}

namespace {
Sequence Cooldown(Portal& portal) {
  portal.isCoolingDown = true;
  for (int i = 0; i < portal.cooldownFrames; ++i) co_await NextFrame();
  portal.isCoolingDown = false;
}
}  // namespace

void Portal::OnTriggerEnter(Collider&) {
  if (isCoolingDown) return;
  GameObject* exit = exitTransform.Get();
  if (!exit) return;
  Vec3 displacement = exit->transform().position() - EntrancePosition();
  if (Ragdoll* ragdoll = Ragdoll::Find()) ragdoll->Teleport(displacement);
  // The sound and the cooldown come even when no ragdoll is found.
  if (SoundEffects* sfx = SoundEffects::TryGet()) sfx->playSFX(SoundEffects::Status::portal);
  StartSequence(*this, Cooldown(*this));
}

void Portal::Describe(TypeBuilder<Portal>& t) {
  t.Field("entranceCollider", &Portal::entranceCollider)
      .Field("exitTransform", &Portal::exitTransform)
      .Field("cooldownFrames", &Portal::cooldownFrames);
}

HF_COMPONENT(Portal);

}  // namespace hf
