// Level: the service holding the state that outlives one level: the mode (a
// view of the shot's, which the rules follow), the
// index of the challenge being played (0-based, into ChallengeConfig) and the
// player's star total as of the last UpdateStarCount().
#pragma once

#include <cstdint>

#include "game/core/IService.h"
#include "game/core/Shot.h"

namespace hf {

class Level : public IService {
 public:
  using Mode = LevelMode;

  int32_t lastLoadedChallenge = 0;
  ShotField<Mode, &Shot::mode> mode;  ///< a view of the current shot's mode
  int32_t starCount = 0;

  /// starCount = the player's total stars.
  void UpdateStarCount();
};

}  // namespace hf
