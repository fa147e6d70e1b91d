// UITrailShop: the trail category of the shop: one UITrailShopItem per trail of
// the TrailConfig catalogue (see UISubShop).
#pragma once

#include "engine/core/Handle.h"
#include "game/player/Trail.h"
#include "game/ui/shop/UISubShop.h"
#include "game/ui/shop/UITrailShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UITrailShop : public UISubShop<Trail> {
 public:
  Handle<UITrailShopItem> itemTemplate;

  UISubShopItem<Trail>* ItemTemplate() const override { return itemTemplate.Get(); }
  const ItemConfig<Trail>* Config() const override;

  static void Describe(TypeBuilder<UITrailShop>& t);
};

}  // namespace hf
