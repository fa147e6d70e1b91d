/*
 * Binds the generic shop entry to the player's skin: the base class watches EquippedItem for state
 * changes and writes EquippedItemID to put a skin on.
 */
#include "game/ui/shop/UISkinShopItem.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/ui/UISuccessEvent.h"

namespace hf {

HF_COMPONENT(UISkinShopItem);

void UISkinShopItem::Describe(TypeBuilder<UISkinShopItem>& t) {
  t.Base<UISubShopItem<Skin>>().Field("itemPresenter", &UISkinShopItem::itemPresenter);
}

const ReactiveProperty<const Skin*>& UISkinShopItem::EquippedItem() const {
  return ServiceLocator::Locate<Player>().EquippedSkin();
}

ReactiveProperty<int32_t>& UISkinShopItem::EquippedItemID() const {
  return ServiceLocator::Locate<Player>().EquippedSkinID();
}

// Only the first reward is handled. An event without a skin passes -1, so OnReward normally
// recomputes the state from the equipped ID.
void UISkinShopItem::FirstReward() {
  MessageBroker::Default()
      .Receive<UISuccessEvent::SkinRewarded>()
      .First()
      .Subscribe(
          [this](const UISuccessEvent::SkinRewarded& e) { OnReward(e.skin ? e.skin->ID() : -1); })
      .AddTo(*this);
}

}  // namespace hf
