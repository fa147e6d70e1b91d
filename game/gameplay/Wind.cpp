#include "game/gameplay/Wind.h"

#include <cmath>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/MessageBroker.h"
#include "game/audio/SoundEffects.h"
#include "game/level/PowerupEvent.h"

namespace hf {

HF_COMPONENT(Wind);

void Wind::Describe(TypeBuilder<Wind>& t) {
  t.Field("radius", &Wind::radius)
      .Field("angle", &Wind::angle)
      .Field("force", &Wind::force)
      .Field("forceMode", &Wind::forceMode)
      .Field("particleSystem", &Wind::particleSystem)
      .Field("animation", &Wind::animation);
}

Vec3 Wind::Direction() const {
  const float a = angle * 0.017453292f;
  return {0, std::sin(a), std::cos(a)};
}

void Wind::Awake() {
  hits_.resize(kInitialCapacity);
  // The looks follow the zone: the gusts start at its upwind edge and blow
  // along Direction(), the fan stands just beyond that edge. A designer sets
  // only the angle.
  const Vec3 centre = transform().position();
  if (ParticleSystem* p = particleSystem.Get()) {
    p->transform().SetPosition(centre - Direction() * radius);
    p->transform().SetRotation(Quat::LookRotation(Direction()));
  }
  if (Animator* a = animation.Get()) a->transform().SetPosition(centre - Direction() * (radius + 0.3f));
  MessageBroker::Default()
      .Receive<PowerupEvent::Activate>()
      .Subscribe([this](const PowerupEvent::Activate& e) {
        if (e.Type == PowerupType::FreezeTime) Freeze();
      })
      .AddTo(*this);
}

void Wind::Freeze() {
  isTimeFrozen = true;
  if (ParticleSystem* p = particleSystem.Get()) p->Pause();
  if (Animator* a = animation.Get()) a->SetEnabled(false);  // a disabled animator holds its pose
}

void Wind::FixedUpdate() {
  if (isTimeFrozen) return;
  const Vec3 centre = transform().position();
  size_t n = 0;
  for (;;) {
    n = size_t(Physics::OverlapSphereNonAlloc(centre, radius, std::span<Collider*>(hits_)));
    if (n < hits_.size()) break;
    hits_.resize(hits_.size() * 2);  // full: there may be more, so ask again with more room
  }
  const Vec3 push = Direction() * force;
  for (size_t i = 0; i < n; ++i) {
    Rigidbody* body = hits_[i] ? hits_[i]->attachedRigidbody() : nullptr;
    if (!body) continue;
    body->AddForce(push, forceMode);
    if (SoundEffects* sfx = SoundEffects::TryGet()) sfx->playSFX(SoundEffects::Status::wind);
  }
}

}  // namespace hf
