/*
 * Maps a coin-shop bundle to its store product and starts the purchase straight from the click,
 * leaving early when the bundle, product or Purchaser is missing.
 */
#include "game/ui/shop/UICoinShopItem.h"

#include "engine/assets/TypeRegistry.h"
#include "game/services/Purchaser.h"
#include "game/ui/shop/UIShop.h"

namespace hf {

HF_COMPONENT(UICoinShopItem);

void UICoinShopItem::Describe(TypeBuilder<UICoinShopItem>& t) {
  t.Base<UIStoreShopItem>();
}

std::string_view UICoinShopItem::ProductOf(int32_t bundleID) {
  switch (bundleID) {
    case 0:
      return Purchaser::coins200;
    case 1:
      return Purchaser::coins450;
    case 2:
      return Purchaser::coins700;
    case 3:
      return Purchaser::coins1000;
    case 4:
      return Purchaser::coins7000;
    case 9:
      return Purchaser::removeAds;
    default:
      return {};
  }
}

void UICoinShopItem::OnClick() {
  if (!bundle_) return;
  // The caption follows the click even when no purchase can start.
  UIShop::Select(bundle_->Name());
  std::string_view product = ProductOf(bundle_->ID());
  if (product.empty()) return;
  Purchaser* purchaser = Purchaser::Instance();
  if (!purchaser) return;
  // The removal of advertisements is owned for good, so it goes the non-consumable way; coin packs
  // can be bought repeatedly.
  if (product == Purchaser::removeAds)
    purchaser->BuyNonConsumable(product);
  else
    purchaser->BuyConsumable(product);
}

}  // namespace hf
