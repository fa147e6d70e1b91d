// UITrailShopItem: an entry of the trail shop (see UISubShopItem): it follows
// Player::EquippedTrail and sets Player::EquippedTrailID, and shows its trail
// through a TrailPresenter.
#pragma once

#include "engine/core/Handle.h"
#include "game/player/Trail.h"
#include "game/player/TrailPresenter.h"
#include "game/ui/shop/UISubShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UITrailShopItem : public UISubShopItem<Trail> {
 public:
  Handle<TrailPresenter> itemPresenter;

  const ReactiveProperty<const Trail*>& EquippedItem() const override;
  ReactiveProperty<int32_t>& EquippedItemID() const override;
  ItemPresenter<Trail>* GetItemPresenter() const override { return itemPresenter.Get(); }

  static void Describe(TypeBuilder<UITrailShopItem>& t);

 protected:
  void FirstReward() override;
};

}  // namespace hf
