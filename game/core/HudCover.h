// HudCover: how much of the screen's right edge the level HUD's controls
// cover, as a fraction of the screen width (0 when nothing is in the way).
// The left-handed layout moves the powerup column there; the level camera
// keeps the hoops out of that strip when it frames a level. Main thread only.
#pragma once

#include "game/core/PerRun.h"

namespace hf {

struct HudCover {
  static inline PerRun<float> right{0.0f};
};

}  // namespace hf
