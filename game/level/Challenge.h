// Challenge: the service holding the state of the current challenge-mode shot.
// FailOnLand: the shot is live (set by the launch, cleared when the ball enters
// any hoop). isFailed: the shot has failed (cleared by the launch).
// From its creation on it listens to Ragdoll::Event::ChallengePlatformHit: the
// first one of a live, not yet failed shot fails it and opens
// "UIFailureChallenge" at once; the ragdoll reports its rest repeatedly, and
// the repeats change nothing.
#pragma once

#include "engine/rx/Disposable.h"
#include "game/core/IService.h"

namespace hf {

class Challenge : public IService {
 public:
  static constexpr const char* kFailureScreen = "UIFailureChallenge";

  bool FailOnLand = false;
  bool isFailed = false;

  Challenge();

 private:
  Disposable platformHit_;
};

}  // namespace hf
