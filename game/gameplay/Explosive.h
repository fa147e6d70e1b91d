// Explosive: a solid charge of the course that blows the ragdoll away when
// the ragdoll hits it. The contact records the ragdoll that owns the other
// body (its object or a parent) in one pending slot; the next physics step
// gives every body of that ragdoll the engine's explosion force with strength
// force * m / M (m the body's mass, M the ragdoll's), centre at the
// explosive, `radius` and `upwardsModifier`, in `forceMode`, plays the
// `particle` effect (with its sound; copied when the explosive starts, see
// CourseEffect) and destroys the explosive. Only the
// ragdoll's bodies are pushed: other explosives and course bodies are not,
// so explosions never chain. Contacts with bodies of no ragdoll do nothing.
//
// The time-freeze powerup makes it inert for good: the ragdoll bounces off it
// like off any solid and it stays.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/level/CourseEffect.h"

namespace hf {

template <class T>
class TypeBuilder;
class Ragdoll;
struct Collision;

class Explosive : public Component {
 public:
  // --- designer data ---
  float force = 320;  ///< for the whole ragdoll, shared by mass
  ForceMode forceMode = ForceMode::Impulse;
  float radius = 4;           ///< metres; 0: full strength at any distance
  float upwardsModifier = 1;  ///< metres below the centre the push seems to come from
  std::string particle;       ///< template of the explosion effect, with a sound source

  // --- state ---
  bool isTimeFrozen = false;
  Handle<Ragdoll> pendingRagdoll;  ///< hit in the last step, blown in the next

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  static void Describe(TypeBuilder<Explosive>& t);

 private:
  bool exploded_ = false;
  CourseEffect effect_;
};

}  // namespace hf
