// Rotator: turns a kinematic course body steadily about a fixed world axis,
// one physics step at a time, with kinematic moves so the turning body
// pushes the ragdoll's bodies properly.
//   axis           world axis of rotation (need not be unit length)
//   rotationSpeed  degrees per second of game time
//   body           the turning body (required; nothing turns without it)
// When it first runs (for a rotator that starts switched off: when it is
// first switched on) `rotation` takes the angle of the body's current
// orientation read as an angle about some axis, and from its first step on
// the body is held at `rotation` degrees about `axis`; so a body that starts
// turned about another axis snaps to the same angle about `axis`. The angle
// is never wrapped. Switching the component off holds the pattern where it
// is (barrels do this); the time-freeze powerup stops it for good.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class Rigidbody;

class Rotator : public Component {
 public:
  // --- designer data ---
  Vec3 axis{1, 0, 0};
  float rotationSpeed = 180;  ///< degrees per second
  Handle<Rigidbody> body;

  // --- state ---
  float rotation = 0;  ///< degrees about axis
  bool isTimeFrozen = false;

  /// The angle, in degrees (0..360), of `q` written as a turn about some axis.
  static float AngleOf(Quat q);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<Rotator>& t);
};

}  // namespace hf
