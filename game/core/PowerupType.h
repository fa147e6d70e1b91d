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

/// The type's name as written in code and data ("FreezeTime"); "Unknown" for
/// a value outside the four.
constexpr const char* PowerupTypeName(PowerupType type) {
  switch (type) {
    case PowerupType::Trajectory:
      return "Trajectory";
    case PowerupType::FreezeTime:
      return "FreezeTime";
    case PowerupType::Portal:
      return "Portal";
    case PowerupType::DownwardSlam:
      return "DownwardSlam";
  }
  return "Unknown";
}

}  // namespace hf
