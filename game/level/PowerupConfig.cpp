/*
 * Finds catalogue entries by type or ID with linear scans and registers the asset's fields by name
 * with the type builder.
 */
#include "game/level/PowerupConfig.h"

#include "engine/assets/TypeRegistry.h"

namespace hf {

const Powerup* PowerupConfig::Get(PowerupType type) const {
  // The pointer returned leads into `powerups`, so it dangles once that vector is reallocated or
  // destroyed.
  for (const Powerup& p : powerups)
    if (p.Type() == type) return &p;
  return nullptr;
}

const Powerup* PowerupConfig::Get(int32_t id) const {
  for (const Powerup& p : powerups)
    if (p.ID() == id) return &p;
  return nullptr;
}

void PowerupConfig::Describe(TypeBuilder<PowerupConfig>& t) {
  t.Field("powerupPortalTemplate", &PowerupConfig::powerupPortalTemplate)
      .Field("powerupPortalCameraDistance", &PowerupConfig::powerupPortalCameraDistance)
      .Field("downwardSlamForce", &PowerupConfig::downwardSlamForce)
      .Field("powerups", &PowerupConfig::powerups);
}

}  // namespace hf
