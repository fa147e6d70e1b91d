// PlayerEvent: the player record's changes (powerup counts, items owned), apart from Player so that
// receivers need not include the owner's header. Player::Event names the same types.
#pragma once

#include <cstdint>

#include "game/core/PowerupType.h"

namespace hf {

struct PlayerEvent {
  struct PowerupCountChanged {
    PowerupType powerupType = PowerupType::Trajectory;
    int32_t count = 0;
  };
  /// One event type per item kind: OnItemOwned<Skin>, OnItemOwned<Trail>.
  template <class TItem>
  struct OnItemOwned {
    int32_t itemID = 0;
  };
};

}  // namespace hf
