// Puncher: drives a kinematic fist back and forth between the puncher's own
// position s and s + targetPosition (world axes), one physics step at a
// time, with kinematic moves so the fist pushes the ragdoll's bodies. Each
// cycle lasts motionDuration seconds of game time; motionCurve maps the
// cycle's normalised time (0..1) to the fraction of the way from s to the
// far end, clamped to 0..1 so the fist never leaves that span. The
// time-freeze powerup stops it for good; a duration of 0 or less is bad
// data (one error line, the fist stays where it is).
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

template <class T>
class TypeBuilder;
class Rigidbody;

class Puncher : public Component {
 public:
  // --- designer data ---
  Vec3 targetPosition;
  /// Out and back by default: 0 at the start and end of a cycle, 1 half way.
  AnimationCurve motionCurve = DefaultCurve();
  float motionDuration = 1;  ///< seconds per cycle
  Handle<Rigidbody> rigidbody;

  // --- state ---
  float elapsedTime = 0;  ///< seconds into the current cycle
  bool isTimeFrozen = false;

  static AnimationCurve DefaultCurve();

  void Awake() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<Puncher>& t);

 private:
  bool reported_ = false;  // the bad duration has been logged
};

}  // namespace hf
