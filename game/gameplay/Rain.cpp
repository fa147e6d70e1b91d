/*
 * Splits the rain between two callbacks that share isOn: Update walks the phases and leaves the
 * outcome in that flag, and FixedUpdate reads it to decide whether to query the box and push.
 * Awake subscribes to the powerup message, and both callbacks return early once its handler has
 * set isTimeFrozen.
 */
#include "game/gameplay/Rain.h"

#include <cmath>
#include <span>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/MessageBroker.h"
#include "game/level/PowerupEvent.h"

namespace hf {

HF_COMPONENT(Rain);

void Rain::Phase::Describe(TypeBuilder<Phase>& t) {
  t.Field("isOn", &Phase::isOn).Field("duration", &Phase::duration);
}

void Rain::Describe(TypeBuilder<Rain>& t) {
  t.Field("width", &Rain::width)
      .Field("depth", &Rain::depth)
      .Field("length", &Rain::length)
      .Field("force", &Rain::force)
      .Field("forceMode", &Rain::forceMode)
      .Field("phases", &Rain::phases)
      .Field("particleSystem", &Rain::particleSystem);
}

void Rain::Awake() {
  MessageBroker::Default()
      .Receive<PowerupEvent::Activate>()
      .Subscribe([this](const PowerupEvent::Activate& e) {
        if (e.Type != PowerupType::FreezeTime) return;
        isTimeFrozen = true;
        if (ParticleSystem* p = particleSystem.Get()) p->Pause();
      })
      .AddTo(*this);
}

Vec3 Rain::BoxCentre() const {
  Vec3 p = transform().position();
  // The Lerp at 0.5 is the midpoint: with y = 10 and length = 6 the centre is at 7, and the
  // half-height of 3 makes the box span 4 to 10.
  return {p.x, Lerp(p.y, p.y - length, 0.5f), p.z};
}

Vec3 Rain::BoxHalfExtents() const {
  return {depth / 2, length / 2, width / 2};
}

void Rain::Update() {
  if (phases.empty() || isTimeFrozen) return;
  // Guards the index below: a negative value cast to size_t would reach far outside the vector.
  if (currentPhase < 0 || currentPhase >= int(phases.size())) currentPhase = 0;
  const Phase& p = phases[size_t(currentPhase)];
  isOn = p.IsOn();
  // With a duration of 2, a phaseTime of 2.01 leaves 0.01 for the next phase.
  if (phaseTime >= p.Duration()) {
    // A phase of no length is passed over in one frame (fmod by 0 would be NaN).
    phaseTime = p.Duration() > 0 ? std::fmod(phaseTime, p.Duration()) : 0;
    currentPhase = (currentPhase + 1) % int(phases.size());
  }
  phaseTime += Time::DeltaTime();
  if (ParticleSystem* effect = particleSystem.Get()) {
    // Comparing with isEmitting limits Play and Stop to the frames where the effect disagrees with
    // isOn.
    if (!effect->isEmitting() && isOn) effect->Play();
    if (effect->isEmitting() && !isOn) effect->Stop();
  }
}

void Rain::FixedUpdate() {
  if (!isOn || isTimeFrozen) return;
  const int n = Physics::OverlapBoxNonAlloc(BoxCentre(), BoxHalfExtents(),
                                            std::span<Collider*>(colliderCache));
  const Vec3 push{0, -force, 0};
  // Only the first n entries belong to this query; later ones may be left from an earlier step.
  for (int i = n - 1; i >= 0; --i)
    if (Rigidbody* body = colliderCache[size_t(i)]->attachedRigidbody())
      body->AddForce(push, forceMode);
}

}  // namespace hf
