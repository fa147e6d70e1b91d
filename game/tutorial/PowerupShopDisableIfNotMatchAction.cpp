/*
 * Restricts the powerup shop by publishing a message that carries the allowed powerup's ID. The
 * action holds no reference to the shop, so the message is the only link between them.
 */
#include "game/tutorial/PowerupShopDisableIfNotMatchAction.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/tutorial/PowerupNames.h"
#include "game/ui/shop/UIPowerupShopItemEvent.h"

namespace hf {

HF_TYPE_OF(PowerupShopDisableIfNotMatchAction, bt::ActionTask);

void PowerupShopDisableIfNotMatchAction::Describe(
    TypeBuilder<PowerupShopDisableIfNotMatchAction>& t) {
  t.Field("powerupID", &PowerupShopDisableIfNotMatchAction::powerupID);
}

std::string PowerupShopDisableIfNotMatchAction::Caption() const {
  return "Powerup shop: only " + PowerupNames::Of(powerupID) + " clickable";
}

void PowerupShopDisableIfNotMatchAction::OnExecute() {
  // Published before EndAction, so the restriction is sent before the action reports its end.
  MessageBroker::Default().Publish(UIPowerupShopItemEvent::DisableIfNotMatch{powerupID});
  EndAction();
}

}  // namespace hf
