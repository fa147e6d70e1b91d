/*
 * The collision callback only fills a one-place queue, and FixedUpdate empties it and gives the
 * push. Contacts made before that step therefore merge, and a different ragdoll touching later
 * replaces the earlier one.
 */
#include "game/gameplay/BounceBall.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundEffects.h"
#include "game/gameplay/Ragdoll.h"

namespace hf {

void BounceBall::OnCollisionEnter(const Collision& collision) {
  if (!collision.rigidbody) return;
  if (Ragdoll* ragdoll = collision.rigidbody->gameObject().GetComponentInParent<Ragdoll>())
    queuedRagdoll = ragdoll;
}

void BounceBall::FixedUpdate() {
  Ragdoll* ragdoll = queuedRagdoll.Get();
  if (!ragdoll) return;
  queuedRagdoll = nullptr;
  float total = ragdoll->Mass();
  Vec3 c = transform().position();
  // Guards the division by total; a ragdoll without mass still gets the sound.
  if (total > 0) {
    for (const Handle<Rigidbody>& h : ragdoll->Bodies()) {
      Rigidbody* b = h.Get();
      if (!b) continue;
      // A body exactly at the centre has no "away"; it gets no push.
      Vec3 away = b->position() - c;
      if (away.SqrLength() <= 0) continue;
      // With force 1000 and a total mass of 50, a body of 5 gets 100 and one of 10 gets 200, so
      // both accelerate at 20.
      b->AddForce(away.Normalized() * (force * b->mass() / total), forceMode);
    }
  }
  if (SoundEffects* sfx = SoundEffects::TryGet()) sfx->playSFX(SoundEffects::Status::balloon);
}

void BounceBall::Describe(TypeBuilder<BounceBall>& t) {
  t.Field("force", &BounceBall::force);
}

HF_COMPONENT(BounceBall);

}  // namespace hf
