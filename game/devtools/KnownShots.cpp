#include "game/devtools/KnownShots.h"

namespace hf {

std::optional<Vec2> KnownShots::ChallengeWin(int index) {
  (void)index;
  return std::nullopt;
}

}  // namespace hf
