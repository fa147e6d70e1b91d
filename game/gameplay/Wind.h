// Wind: a sphere of `radius` around the wind object that blows every
// physics step in one fixed direction, `Direction()` = (0, sin a, cos a)
// with a = `angle` in degrees (0 blows along world +z, 90 straight up; the
// object's own rotation does not enter). Every collider overlapping the
// sphere that belongs to a body gives that body a push of
// Direction() * force in `forceMode`, so a body with two colliders in the
// sphere is pushed twice, and asks for the wind sound (the sound player plays
// one at a time). It pushes any body, not only the ragdoll's.
//
// The sphere query writes into a buffer kept between steps: it starts with
// room for kInitialCapacity colliders and doubles (and queries again) when a
// step fills it, so a zone never misses a collider and a steady step
// allocates nothing.
//
// When it wakes, the gusts are placed at the sphere's upwind edge, emitting
// along Direction(), and the animated part (a fan) just beyond that edge.
//
// The time-freeze powerup stops it for good: no more pushes, its gusts
// (`particleSystem`, children included) pause in the air and its animated
// part (`animation`) stops where it is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class Animator;
class Collider;
class ParticleSystem;

class Wind : public Component {
 public:
  static constexpr size_t kInitialCapacity = 32;

  // --- designer data ---
  float radius = 3;  ///< metres
  float angle = 0;   ///< degrees in the y-z plane
  float force = 10;
  ForceMode forceMode = ForceMode::Force;
  Handle<ParticleSystem> particleSystem;  ///< optional: the visible gusts
  Handle<Animator> animation;             ///< optional: the wind's animated part

  // --- state ---
  bool isTimeFrozen = false;

  Vec3 Direction() const;
  /// Room in the reused query buffer (for the allocation checks).
  size_t queryCapacity() const { return hits_.size(); }

  void Awake() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<Wind>& t);

 private:
  void Freeze();
  std::vector<Collider*> hits_;
};

}  // namespace hf
