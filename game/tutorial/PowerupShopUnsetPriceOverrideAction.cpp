/*
 * Tells the powerup shop through the message broker, rather than a direct reference, to drop a
 * price override, and finishes in the same call.
 */
#include "game/tutorial/PowerupShopUnsetPriceOverrideAction.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/tutorial/PowerupNames.h"
#include "game/ui/shop/UIPowerupShopItemEvent.h"

namespace hf {

HF_TYPE_OF(PowerupShopUnsetPriceOverrideAction, bt::ActionTask);

void PowerupShopUnsetPriceOverrideAction::Describe(
    TypeBuilder<PowerupShopUnsetPriceOverrideAction>& t) {
  t.Field("powerupID", &PowerupShopUnsetPriceOverrideAction::powerupID);
}

std::string PowerupShopUnsetPriceOverrideAction::Caption() const {
  return "Powerup shop: " + PowerupNames::Of(powerupID) + " at its own price";
}

void PowerupShopUnsetPriceOverrideAction::OnExecute() {
  // The message carries just the powerup's number, so no earlier price has to be remembered here.
  MessageBroker::Default().Publish(UIPowerupShopItemEvent::UnsetPriceOverride{powerupID});
  EndAction();
}

}  // namespace hf
