// Ragdoll: the launched character. So far only what level play needs: the
// events the ragdoll publishes about the end of a shot. Its bodies, aiming and
// landing come with the ragdoll.
#pragma once

#include "engine/core/Component.h"

namespace hf {

template <class T>
class TypeBuilder;

class Ragdoll : public Component {
 public:
  struct Event {
    /// Challenge mode: a body at rest after the launch is still at rest 1.5 s later.
    struct ChallengePlatformHit {};
    /// Endless mode: the shot ended and lives remain.
    struct EndlessMiss {};
    /// Endless mode: the shot ended with no life left.
    struct EndlessPlatformHit {};
  };

  static void Describe(TypeBuilder<Ragdoll>&) {}
};

}  // namespace hf
