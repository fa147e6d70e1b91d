// GameSessionCounter: two counters of the current engine run, 0 at start-up
// and never saved. GameSessionCount rises by one with every level presenter
// created;
// GamesForAdsCount rises with each challenge success and is set back to 0 by
// the result screens, the advertising code and the cheats. Main thread only.
#pragma once

#include "game/core/PerRun.h"

namespace hf {

class GameSessionCounter {
 public:
  static inline PerRun<int> GameSessionCount{0};

  static int GamesForAdsCount() { return *gamesForAdsCount; }
  static void SetGamesForAdsCount(int count) { *gamesForAdsCount = count; }

 private:
  static inline PerRun<int> gamesForAdsCount{0};
};

}  // namespace hf
