// Powerup: the level's powerup behaviour. For now only its event is declared,
// so that the player record can take part: Activate is published by the level
// HUD when a powerup button is pressed, and the record spends one of `Type`.
#pragma once

#include "game/level/PowerupType.h"

namespace hf {

class Powerup {
 public:
  struct Event {
    struct Activate {
      PowerupType Type = PowerupType::Trajectory;
    };
  };
};

}  // namespace hf
