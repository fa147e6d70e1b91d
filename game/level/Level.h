// Level: the service holding the state that outlives one level: the mode, the
// index of the challenge being played (0-based, into ChallengeConfig) and the
// player's star total as of the last UpdateStarCount().
#pragma once

#include <cstdint>

#include "game/core/IService.h"

namespace hf {

class Level : public IService {
 public:
  enum class Mode : int32_t { Challenge = 0, Endless = 1 };

  int32_t lastLoadedChallenge = 0;
  Mode mode = Mode::Challenge;
  int32_t starCount = 0;

  /// starCount = the player's total stars.
  void UpdateStarCount();
};

}  // namespace hf
