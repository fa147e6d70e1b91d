// PowerupEvent: a powerup's activation, apart from Powerup so that receivers need not
// include the owner's header. Powerup::Event names the same types.
#pragma once

#include <cstdint>

#include "game/core/PowerupType.h"

namespace hf {

struct PowerupEvent {
  struct Activate {
    PowerupType Type = PowerupType::Trajectory;
  };
};

}  // namespace hf
