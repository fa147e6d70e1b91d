/*
 * Splits an explosion over two callbacks joined by pendingRagdoll: a collision only records the
 * ragdoll, and FixedUpdate later pushes its bodies, plays the effect and destroys the object.
 * Awake subscribes to the freeze event, whose flag both callbacks check.
 */
#include "game/gameplay/Explosive.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/PowerupEvent.h"

namespace hf {

HF_COMPONENT(Explosive);

void Explosive::Describe(TypeBuilder<Explosive>& t) {
  t.Field("force", &Explosive::force)
      .Field("forceMode", &Explosive::forceMode)
      .Field("radius", &Explosive::radius)
      .Field("upwardsModifier", &Explosive::upwardsModifier)
      .Field("particle", &Explosive::particle);
}

void Explosive::Awake() {
  MessageBroker::Default()
      .Receive<PowerupEvent::Activate>()
      .Subscribe([this](const PowerupEvent::Activate& e) {
        if (e.Type == PowerupType::FreezeTime) isTimeFrozen = true;
      })
      .AddTo(*this);
}

void Explosive::Start() {
  if (Scene* scene = gameObject().scene())
    effect_.Prepare(particle, *scene, transform().position());
}

void Explosive::OnCollisionEnter(const Collision& collision) {
  if (isTimeFrozen || exploded_ || !collision.rigidbody) return;
  if (Ragdoll* ragdoll = collision.rigidbody->gameObject().GetComponentInParent<Ragdoll>())
    pendingRagdoll = ragdoll;
}

void Explosive::FixedUpdate() {
  Ragdoll* ragdoll = pendingRagdoll.Get();
  // The freeze is checked again here, so one that arrives between the contact and this step still
  // cancels the blast.
  if (!ragdoll || isTimeFrozen || exploded_) return;
  pendingRagdoll = nullptr;
  exploded_ = true;
  // The shares add up to force: with 320 and a total of 80, a body of 10 gets 40.
  const float total = ragdoll->Mass();
  const Vec3 centre = transform().position();
  // Guards the division below: without mass there is no push, but the effect and Destroy still
  // happen.
  if (total > 0)
    for (const Handle<Rigidbody>& h : ragdoll->Bodies())
      if (Rigidbody* b = h.Get())
        b->AddExplosionForce(force * b->mass() / total, centre, radius, upwardsModifier, forceMode);
  effect_.Play(particle, centre);
  Destroy(&gameObject());
}

}  // namespace hf
