/*
 * Turns a touch on the springy surface into one throw, in two stages. The collision callback
 * stores the toucher and its direction of travel in a single slot, and FixedUpdate serves that
 * slot with animation, sound and push before emptying it. Its early returns leave the slot filled,
 * so a touch that cannot be served is tried again on the next step.
 */
#include "game/gameplay/BouncePad.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundEffects.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/LevelPresenter.h"

namespace hf {

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void BouncePad::Start() {
  _anim = gameObject().GetComponent<Animator>();
}

void BouncePad::OnCollisionEnter(const Collision& collision) {
  Collider* surface = bouncyCollider.Get();
  if (!surface) return;
  // The pad's other colliders (its base, its frame) do not throw anything.
  for (const CollisionContact& c : collision.contacts) {
    if (c.thisCollider == surface || c.otherCollider == surface) {
      queuedCollider = collision.collider;
      // The pad's own motion (its spring) is taken out: what counts is how
      // the toucher came at the surface.
      queuedDirection = (-collision.relativeVelocity).Normalized();
      return;
    }
  }
}

Vec3 BouncePad::BounceDirection(Vec3 incoming) const {
  // Only a sign changes, so a unit direction stays unit: (0, -0.6, 0.8) comes in and (0, 0.6, 0.8)
  // goes out.
  if (directionType == DirectionType::Reflect) return {incoming.x, -incoming.y, incoming.z};
  // 90 degrees throws straight up, 45 gives about (0, 0.71, 0.71), and 0 points along world z.
  float a = bounceAngle * kDegToRad;
  return Vec3{0, std::sin(a), std::cos(a)}.Normalized();
}

void BouncePad::FixedUpdate() {
  Collider* toucher = queuedCollider.Get();
  if (!toucher) return;
  LevelPresenter* presenter = LevelPresenter::TryGet();
  // Leaves before the slot is cleared, so the touch is served once the presenter allows pads
  // again, unless a newer one has replaced it.
  if (presenter && presenter->ignoreBouncePad) return;
  Ragdoll* ragdoll = toucher->gameObject().GetComponentInParent<Ragdoll>();
  if (!ragdoll) return;

  if (Animator* anim = _anim.Get()) anim->SetTrigger(kTrigger);
  if (SoundEffects* sfx = SoundEffects::TryGet()) sfx->playSFX(SoundEffects::Status::bounce);
  Push(*ragdoll, BounceDirection(queuedDirection));
  queuedCollider = nullptr;
  queuedDirection = {};
}

void BouncePad::Push(Ragdoll& ragdoll, Vec3 direction) const {
  if (forceApplication == ForceApplication::ApplyToAllBodies) {
    ragdoll.ApplyDistributedForce(direction, bounceForce, bounceMode);
    return;
  }
  // Stopping the bodies first makes the throw independent of the arrival speed: with
  // VelocityChange and bounceForce 10, the target gains 10 along the direction from rest.
  for (const Handle<Rigidbody>& h : ragdoll.Bodies())
    if (Rigidbody* b = h.Get()) b->SetVelocity({});
  if (Rigidbody* target = ragdoll.TargetRigidbody())
    target->AddForce(direction * bounceForce, bounceMode);
}

void BouncePad::Describe(TypeBuilder<BouncePad>& t) {
  t.Field("directionType", &BouncePad::directionType)
      .Field("bounceAngle", &BouncePad::bounceAngle)
      .Field("bounceForce", &BouncePad::bounceForce)
      .Field("bounceMode", &BouncePad::bounceMode)
      .Field("forceApplication", &BouncePad::forceApplication)
      .Field("bouncyCollider", &BouncePad::bouncyCollider);
}

HF_COMPONENT(BouncePad);

}  // namespace hf
