/*
 * Looks a powerup up by ID; a missing configuration and an unknown ID both end in the same
 * placeholder text.
 */
#include "game/tutorial/PowerupNames.h"

#include "game/core/ResourceLocator.h"
#include "game/level/PowerupConfig.h"

namespace hf {

std::string PowerupNames::Of(int32_t powerupID) {
  const PowerupConfig* config = ResourceLocator::Locate<PowerupConfig>();
  const Powerup* powerup = config ? config->Get(powerupID) : nullptr;
  return powerup ? powerup->Name() : "NULL";
}

}  // namespace hf
