/*
 * Ties the generic shop entry to trails: both accessors return references to the Player's own
 * properties, so entries share one equipped state.
 */
#include "game/ui/shop/UITrailShopItem.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/ui/UISuccessEvent.h"

namespace hf {

HF_COMPONENT(UITrailShopItem);

void UITrailShopItem::Describe(TypeBuilder<UITrailShopItem>& t) {
  t.Base<UISubShopItem<Trail>>().Field("itemPresenter", &UITrailShopItem::itemPresenter);
}

const ReactiveProperty<const Trail*>& UITrailShopItem::EquippedItem() const {
  return ServiceLocator::Locate<Player>().EquippedTrail();
}

ReactiveProperty<int32_t>& UITrailShopItem::EquippedItemID() const {
  return ServiceLocator::Locate<Player>().EquippedTrailID();
}

// First() lets one reward through, and AddTo ties the subscription to this entry because the
// lambda captures `this`. A null trail is passed on as -1.
void UITrailShopItem::FirstReward() {
  MessageBroker::Default()
      .Receive<UISuccessEvent::TrailRewarded>()
      .First()
      .Subscribe([this](const UISuccessEvent::TrailRewarded& e) {
        OnReward(e.trail ? e.trail->ID() : -1);
      })
      .AddTo(*this);
}

}  // namespace hf
