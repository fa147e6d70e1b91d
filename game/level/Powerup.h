// Powerup: one entry of the powerup catalogue (PowerupConfig), plus the
// event that sets a powerup off. Activate is published by the level HUD when
// a powerup button is pressed; the player record spends one of `Type`, and
// the ragdoll, the level camera and the course elements carry out the effect.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/PowerupType.h"
#include "game/level/PowerupEvent.h"

namespace hf {

template <class T>
class TypeBuilder;

/// When a powerup can be used: before the drag launch or after it.
enum class PowerupMode : int32_t { PreLaunch = 0, PostLaunch = 1 };

class Powerup {
 public:
  using Event = PowerupEvent;

  int32_t id = 0;
  PowerupType type = PowerupType::Trajectory;
  PowerupMode mode = PowerupMode::PreLaunch;
  std::string nameTerm;  ///< localisation term
  int32_t price = 0;     ///< coins
  int32_t levelRequirement = 0;
  std::string icon;  ///< sprite name (sprites/<name>.png), as for catalogue items

  int32_t ID() const { return id; }
  PowerupType Type() const { return type; }
  PowerupMode Mode() const { return mode; }
  /// The name in the current language.
  std::string Name() const;
  int32_t Price() const { return price; }
  int32_t LevelRequirement() const { return levelRequirement; }
  const std::string& Icon() const { return icon; }

  static void Describe(TypeBuilder<Powerup>& t);
};

}  // namespace hf
