// PowerupPresenter: shows one powerup of the catalogue in the HUD's powerup
// buttons and in the powerup shop: its name, price, owned count and icon.
// Every widget may be absent. When created it follows the player's stock:
// each Player::Event::PowerupCountChanged of the type it shows rewrites the
// count text. It shows Trajectory until initialised.
//
// Initialize(type) looks the entry up in PowerupConfig and leaves everything
// as it was when the catalogue or the entry is missing. Initialize(powerup)
// takes the type, then writes name, price (decimal coins), the owned count
// and the icon sprite. SetPriceDisplay overrides the price shown (the shop's
// offers).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PowerupType.h"

namespace hf {

template <class T>
class TypeBuilder;
class Powerup;

class PowerupPresenter : public Component {
 public:
  Handle<ui::Text> nameText;
  Handle<ui::Text> priceText;
  Handle<ui::Text> countText;
  Handle<ui::Image> iconImage;
  /// The type shown; set by Initialize.
  PowerupType powerupType = PowerupType::Trajectory;

  void Initialize(PowerupType type);
  void Initialize(const Powerup& powerup);
  void SetPriceDisplay(std::string text);

  void Awake() override;
  static void Describe(TypeBuilder<PowerupPresenter>& t);
};

}  // namespace hf
