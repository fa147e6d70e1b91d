// ReplayState: whether a recorded shot is being played again in the running
// game right now. Level play reads it to let a replay show the shot without
// its consequences (stars, coins, powerup stock, counters, the save); the
// replay service sets it. Main thread only.
#pragma once

#include "game/core/PerRun.h"

namespace hf {

struct ReplayState {
  static inline PerRun<bool> playing{false};
};

}  // namespace hf
