// UISkinShop: the skin category of the shop: one UISkinShopItem per skin of
// the SkinConfig catalogue (see UISubShop).
#pragma once

#include "engine/core/Handle.h"
#include "game/player/Skin.h"
#include "game/ui/shop/UISkinShopItem.h"
#include "game/ui/shop/UISubShop.h"

namespace hf {

template <class T>
class TypeBuilder;

class UISkinShop : public UISubShop<Skin> {
 public:
  Handle<UISkinShopItem> itemTemplate;

  UISubShopItem<Skin>* ItemTemplate() const override { return itemTemplate.Get(); }
  const ItemConfig<Skin>* Config() const override;

  static void Describe(TypeBuilder<UISkinShop>& t);
};

}  // namespace hf
