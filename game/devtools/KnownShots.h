// KnownShots: drags whose outcome the shipped content decides, shared by the
// scripted tour and the end-to-end tests. Drags are pointer movements in
// pixels (y up) on a 1280x720 screen, pressed at the ragdoll's aiming anchor.
//   ChallengeWin(i)    the winning drag stored with challenge level i for its
//                      best star value and that value, none when the level
//                      stores none (config/LevelShots.json)
//   kFirstEndlessHoop  scores the first hoop of an endless run when the game's
//                      random numbers were seeded with 1 at start-up; that
//                      hoop then stands at kFirstEndlessHoopAt (world y, z)
//   kShortHop          a hop straight up that lands on the ragdoll's own
//                      platform: a miss in an endless run
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace hf {

class KnownShots {
 public:
  static constexpr Vec2 kFirstEndlessHoop{-95, -160};
  static constexpr Vec2 kFirstEndlessHoopAt{6.00f, 10.14f};
  static constexpr Vec2 kShortHop{0, -60};
  struct Win {
    Vec2 drag;
    int32_t star = 0;  ///< the star value it wins, 1..3
  };

  static std::optional<Win> ChallengeWin(int index);
};

}  // namespace hf
