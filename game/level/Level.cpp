/*
 * Refreshes the cached star total on request; between calls it can lag behind the player's.
 */
#include "game/level/Level.h"

#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf {

void Level::UpdateStarCount() {
  starCount = ServiceLocator::Locate<Player>().CalculateTotalStarsAcquired();
}

}  // namespace hf
