// PowerupConfig: the powerup catalogue and the powerups' tuning,
// assets/config/PowerupConfig.json. Get(type) and Get(id) return the first
// entry that matches, in the designers' order, or null.
#pragma once

#include <string>
#include <vector>

#include "game/level/Powerup.h"

namespace hf {

template <class T>
class TypeBuilder;
class PowerupConfig {
 public:
  std::string powerupPortalTemplate;  ///< template name of the player-made portal
  float powerupPortalCameraDistance = 20;
  float downwardSlamForce = 0;  ///< total downward push of the slam, force units
  std::vector<Powerup> powerups;

  const std::string& PowerupPortalTemplate() const { return powerupPortalTemplate; }
  float PowerupPortalCameraDistance() const { return powerupPortalCameraDistance; }
  float DownwardSlamForce() const { return downwardSlamForce; }
  const std::vector<Powerup>& Powerups() const { return powerups; }

  const Powerup* Get(PowerupType type) const;
  const Powerup* Get(int32_t id) const;

  static void Describe(TypeBuilder<PowerupConfig>& t);
};

}  // namespace hf
