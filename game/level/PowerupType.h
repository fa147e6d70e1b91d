// PowerupType: the four powerups. The integer values are stored in the save
// file (the player's powerup stock), so they never change.
#pragma once

#include <cstdint>

namespace hf {

enum class PowerupType : int32_t {
  Trajectory = 0,    // flight preview before the launch
  FreezeTime = 1,    // stops the course's moving parts
  Portal = 2,        // a player-placed portal pair
  DownwardSlam = 3,  // pushes the ragdoll straight down in flight
};

}  // namespace hf
