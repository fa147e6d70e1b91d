// Challenge: the service acting on the end of a challenge-mode shot.
// FailOnLand: the shot is live (set by the launch, cleared when the ball enters
// any hoop). isFailed: the shot has failed (cleared by the launch). Both are
// views of the current shot (see game/core/Shot.h), which hears
// Ragdoll::Event::ChallengePlatformHit and fails a live, not yet failed shot
// once (the ragdoll reports its rest repeatedly, and the repeats change
// nothing). From its creation on this service opens "UIFailureChallenge" at
// once for a failed shot.
#pragma once

#include "engine/rx/Disposable.h"
#include "game/core/IService.h"
#include "game/core/Shot.h"

namespace hf {

class Challenge : public IService {
 public:
  static constexpr const char* kFailureScreen = "UIFailureChallenge";

  ShotField<bool, &Shot::challengeLive> FailOnLand;
  ShotField<bool, &Shot::challengeFailed> isFailed;

  Challenge();

 private:
  Disposable failed_;
};

}  // namespace hf
