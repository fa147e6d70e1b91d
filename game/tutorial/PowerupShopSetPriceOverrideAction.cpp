/*
 * Announces a replacement price for one powerup through the message broker, without touching the
 * shop directly. The caption is built from the same two fields that the message carries.
 */
#include "game/tutorial/PowerupShopSetPriceOverrideAction.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/tutorial/PowerupNames.h"
#include "game/ui/shop/UIPowerupShopItemEvent.h"

namespace hf {

HF_TYPE_OF(PowerupShopSetPriceOverrideAction, bt::ActionTask);

void PowerupShopSetPriceOverrideAction::Describe(
    TypeBuilder<PowerupShopSetPriceOverrideAction>& t) {
  t.Field("powerupID", &PowerupShopSetPriceOverrideAction::powerupID)
      .Field("price", &PowerupShopSetPriceOverrideAction::price);
}

std::string PowerupShopSetPriceOverrideAction::Caption() const {
  return "Powerup shop: " + PowerupNames::Of(powerupID) + " costs " + std::to_string(price);
}

void PowerupShopSetPriceOverrideAction::OnExecute() {
  // The price is sent as configured, with no range check here.
  MessageBroker::Default().Publish(UIPowerupShopItemEvent::SetPriceOverride{powerupID, price});
  EndAction();
}

}  // namespace hf
