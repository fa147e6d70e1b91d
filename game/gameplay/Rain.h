// Rain: a box hanging down from the rain object that presses every body in
// it straight down, on a timetable of on and off phases repeated for ever.
//
// The box: centre (x, y - length / 2, z) for the object's position
// (x, y, z), half-sizes (depth / 2, length / 2, width / 2) along the world's
// axes, so its top face is level with the object; the object's rotation does
// not enter.
//
// Timetable, every frame (unless there are no phases or it is frozen): isOn
// takes the current phase's on/off state; when phaseTime has reached the
// phase's duration, the remainder carries into the next phase, whose state is
// read in the next frame; then phaseTime grows by the frame's scaled time.
// So one frame moves at most one phase on, even a frame longer than a phase.
// The particle effect starts when the rain comes on and stops emitting when
// it goes off (drops already falling finish their fall). A zone without
// phases never presses and leaves its effect as the scene set it up.
//
// Push, every physics step while on: at most kColliderCacheSize colliders in
// the box, collected into a buffer allocated once, each one attached to a
// body giving that body (0, -force, 0) in `forceMode`, from the last
// collected to the first; colliders beyond the buffer are left out of that
// step. The rain makes no sound.
//
// The time-freeze powerup stops it for good: no more pushes, the timetable
// holds, the drops pause in the air.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class Collider;
class ParticleSystem;

class Rain : public Component {
 public:
  static constexpr int colliderCacheSize = 15;

  struct Phase {
    bool isOn = false;
    float duration = 1;  ///< seconds of game time; expected above 0
    bool IsOn() const { return isOn; }
    float Duration() const { return duration; }
    static void Describe(TypeBuilder<Phase>& t);
  };

  // --- designer data ---
  float width = 4;   ///< along world z, metres
  float depth = 2;   ///< along world x
  float length = 6;  ///< height of the box below the object
  float force = 10;
  ForceMode forceMode = ForceMode::Force;
  std::vector<Phase> phases;
  Handle<ParticleSystem> particleSystem;  ///< optional: the visible rain

  // --- state ---
  std::array<Collider*, colliderCacheSize> colliderCache{};
  float phaseTime = 0;
  int currentPhase = 0;
  bool isOn = false;
  bool isTimeFrozen = false;

  /// The box's centre and half-sizes, from the object's current position.
  Vec3 BoxCentre() const;
  Vec3 BoxHalfExtents() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<Rain>& t);
};

}  // namespace hf
