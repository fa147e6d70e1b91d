// RagdollEvent: the ragdoll's launch, landings and the query for the scene's ragdoll, apart from
// Ragdoll so that receivers need not include the owner's header. Ragdoll::Event names the same
// types.
#pragma once

#include "game/core/ITutorialEvent.h"

namespace hf {

class Ragdoll;

struct RagdollEvent {
  /// The player released a drag and the ragdoll flew (not published by barrels).
  struct Launched : ITutorialEvent {};
  /// Query: the ragdoll of the scene writes itself in.
  struct Find {
    mutable Ragdoll* ragdoll = nullptr;
  };
  /// A body found at rest after the launch was still at rest 1.5 s later.
  struct ChallengePlatformHit {};
  struct EndlessMiss {};
  struct EndlessPlatformHit {};
};

}  // namespace hf
