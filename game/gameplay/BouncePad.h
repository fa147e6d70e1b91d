// BouncePad: a spring plate that throws the ragdoll. A contact on the pad's
// springy surface (bouncyCollider; the rest of the pad does nothing) only
// records who touched it; the next physics step serves it once: the pad
// fires its "triggeredPad" animation trigger, plays the bounce sound, stops
// the ragdoll's bodies and pushes them along the bounce direction.
//   Forced   direction (0, sin a, cos a) for a = bounceAngle (degrees) in the
//            world's y-z plane, whatever the pad's own rotation
//   Reflect  the toucher's direction of travel just before the touch, with
//            its vertical part negated; read at the touch because by the next
//            step the contact has already stopped the touching bodies. A
//            toucher that was not moving is stopped and gets no push
// ApplyToLaunchTarget pushes only the ragdoll's launch target body with
// bounceForce; ApplyToAllBodies shares bounceForce among the bodies in
// proportion to their masses. Angular velocities are kept.
// A touch by something that is no part of a ragdoll stays pending, silently,
// until a later touch replaces it; so does any touch while the level presenter
// has switched pads off (after a challenge hoop entry).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class Animator;
class Ragdoll;

class BouncePad : public Component {
 public:
  enum class DirectionType : int32_t { Forced = 0, Reflect = 1 };
  enum class ForceApplication : int32_t { ApplyToLaunchTarget = 0, ApplyToAllBodies = 1 };

  static constexpr const char* kTrigger = "triggeredPad";

  // --- designer data ---
  DirectionType directionType = DirectionType::Forced;
  float bounceAngle = 90;  ///< degrees above the world's forward axis; Forced pads only
  float bounceForce = 10;  ///< in the units of bounceMode
  ForceMode bounceMode = ForceMode::VelocityChange;
  ForceApplication forceApplication = ForceApplication::ApplyToLaunchTarget;
  Handle<Collider> bouncyCollider;

  // --- state ---
  /// The other side of the last surface contact not yet served; empty when none.
  Handle<Collider> queuedCollider;
  /// Unit direction in which that toucher came at the pad (zero: not moving).
  Vec3 queuedDirection;
  Handle<Animator> _anim;

  bool DirectionTypeIsForced() const { return directionType == DirectionType::Forced; }
  /// The unit push direction for a toucher that came in along `incoming`
  /// (zero for a Reflect pad and a toucher at rest).
  Vec3 BounceDirection(Vec3 incoming) const;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  static void Describe(TypeBuilder<BouncePad>& t);

 private:
  void Push(Ragdoll& ragdoll, Vec3 direction) const;
};

}  // namespace hf
