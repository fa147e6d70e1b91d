/*
 * Sends the message that lifts the shop's click restriction; it carries no ID because it concerns
 * every entry.
 */
#include "game/tutorial/PowerupShopEnableAllAction.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/ui/shop/UIPowerupShopItemEvent.h"

namespace hf {

HF_TYPE_OF(PowerupShopEnableAllAction, bt::ActionTask);

void PowerupShopEnableAllAction::OnExecute() {
  MessageBroker::Default().Publish(UIPowerupShopItemEvent::EnableAll{});
  EndAction();
}

}  // namespace hf
