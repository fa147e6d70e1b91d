// The powerup shop entries' events, apart from the entry so that the
// tutorial's tasks can publish and await them without the shop's headers.
// powerupID is the powerup's ID in PowerupConfig.
#pragma once

#include <cstdint>

#include "game/core/ITutorialEvent.h"

namespace hf {

struct UIPowerupShopItemEvent {
  /// One unit of the powerup was bought (published once per unit); a
  /// tutorial step may wait for it.
  struct Purchased : ITutorialEvent {
    int32_t powerupID = 0;
  };
  /// The matching entry sells at `price` (0 shows the free text) and, before
  /// tutorial 1 is seen, plays its highlight.
  struct SetPriceOverride {
    int32_t powerupID = 0;
    int32_t price = 0;
  };
  /// The matching entry returns to its own price; its highlight stops.
  struct UnsetPriceOverride {
    int32_t powerupID = 0;
  };
  /// Only the matching entry can be clicked.
  struct DisableIfNotMatch {
    int32_t powerupID = 0;
  };
  /// Every entry can be clicked.
  struct EnableAll {};
};

}  // namespace hf
