// UISkinShopItem: an entry of the skin shop (see UISubShopItem): it follows
// Player::EquippedSkin and sets Player::EquippedSkinID, and shows its skin
// through a SkinPresenter.
#pragma once

#include "engine/core/Handle.h"
#include "game/player/Skin.h"
#include "game/player/SkinPresenter.h"
#include "game/ui/shop/UISubShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UISkinShopItem : public UISubShopItem<Skin> {
 public:
  Handle<SkinPresenter> itemPresenter;

  const ReactiveProperty<const Skin*>& EquippedItem() const override;
  ReactiveProperty<int32_t>& EquippedItemID() const override;
  ItemPresenter<Skin>* GetItemPresenter() const override { return itemPresenter.Get(); }

  static void Describe(TypeBuilder<UISkinShopItem>& t);

 protected:
  void FirstReward() override;
};

}  // namespace hf
