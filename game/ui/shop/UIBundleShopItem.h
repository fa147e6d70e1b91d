// UIBundleShopItem: one entry of the bundle shop, an item pack (coins with
// skins or trails) sold through the store. Its price text is the store's
// localised price once the store is ready. A click writes the pack's name
// into the shop caption and shows the pack confirmation (what the pack
// holds); a yes starts the purchase, a no ends the wait and buys nothing. A
// bundle with no product (an ID other than 5-8) shows no price and buys
// nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/ui/shop/UIStoreShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIBundleShopItem : public UIStoreShopItem {
 public:
  /// The store product of a bundle-shop bundle, or empty.
  static std::string_view ProductOf(int32_t bundleID);

  void OnClick() override;

  static void Describe(TypeBuilder<UIBundleShopItem>& t);

 protected:
  std::string_view Product(int32_t bundleID) const override { return ProductOf(bundleID); }
};

}  // namespace hf
