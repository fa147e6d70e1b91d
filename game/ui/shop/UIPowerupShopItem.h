// UIPowerupShopItem: one entry of the powerup shop, on a copy of the
// powerup shop's template. Initialize(powerup) shows the powerup through its
// presenter and listens to the tutorial's events (UIPowerupShopItemEvent).
//
// A click writes the powerup's name into the shop caption, then refuses with
// the message pop-up while the required level is not unlocked
// (levelRequirementTerm, {0} the level) or the coins do not pay for one unit
// (cantAffordTerm, {0} the coins missing); otherwise it opens the quantity
// pop-up at the effective price (a tutorial's override, else the
// catalogue's) and waits for the confirmation: on a yes it buys the chosen
// quantity, one unit at a time (coins checked and spent together, never
// below 0; one Purchased event and one analytics event per unit); a no or a
// cancelled quantity buys nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/level/PowerupPresenter.h"
#include "game/ui/shop/UIPowerupShopItemEvent.h"

namespace hf {

template <class T>
class TypeBuilder;
class Powerup;

class UIPowerupShopItem : public Component {
 public:
  using Event = UIPowerupShopItemEvent;

  /// Seconds of game time the highlight keeps running after it is switched off.
  static constexpr double kHighlightFadeSeconds = 1.0;

  Handle<PowerupPresenter> presenter;
  Handle<ui::Button> button;
  std::string freeTerm = "Common/Free";
  std::string levelRequirementTerm = "Shop/NeedLevel";
  std::string cantAffordTerm = "Shop/NeedCoins";
  /// State machine asset (anim/<name>.json) of the tutorial's highlight.
  std::string highlightAnimation;
  std::string powerupName;
  bool isPriceOverridden = false;
  int32_t priceOverride = 0;

  void Initialize(const Powerup& powerup);
  int32_t EffectivePrice() const;
  void OnClick();
  /// Buys one unit: false (nothing changes) when the coins fall short.
  bool ConfirmBuy();
  const Powerup* GetPowerup() const { return powerup_; }

  void Update() override;
  static void Describe(TypeBuilder<UIPowerupShopItem>& t);

 private:
  void SetPriceOverride(int32_t price);
  void UnsetPriceOverride();
  void ShowPrice();

  const Powerup* powerup_ = nullptr;
  Handle<Animator> highlight_;
};

}  // namespace hf
