// BounceBall: a spherical bumper. A ragdoll that touches it is recorded; the
// next physics step pushes every body of that ragdoll straight away from the
// ball's centre with force * m / M (m the body's mass, M the ragdoll's), as a
// continuous force, so each body gains the same change of velocity,
// force / M over one physics step, on top of what it had. Then the balloon
// sound plays. Several bodies touching in one step give one push.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"

namespace hf {

template <class T>
class TypeBuilder;
class Ragdoll;

class BounceBall : public Component {
 public:
  // --- designer data ---
  float force = 1000;  ///< newtons for the whole ragdoll

  /// Fixed: the push is always a continuous force.
  static constexpr ForceMode forceMode = ForceMode::Force;

  // --- state ---
  /// The ragdoll that touched the ball and has not been served; empty when none.
  Handle<Ragdoll> queuedRagdoll;

  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  static void Describe(TypeBuilder<BounceBall>& t);
};

}  // namespace hf
