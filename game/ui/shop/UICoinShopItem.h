// UICoinShopItem: one entry of the coin shop, a coin pack or the removal of
// advertisements, sold through the store. Its price text is the store's
// localised price once the store is ready (the layout's placeholder until
// then). A click writes the bundle's name into the shop caption and starts
// the purchase at once; the store's own dialogue confirms it. A bundle with
// no product (an ID other than 0-4 and 9) shows no price and buys nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/ui/shop/UIStoreShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UICoinShopItem : public UIStoreShopItem {
 public:
  /// The store product of a coin-shop bundle, or empty.
  static std::string_view ProductOf(int32_t bundleID);

  void OnClick() override;

  static void Describe(TypeBuilder<UICoinShopItem>& t);

 protected:
  std::string_view Product(int32_t bundleID) const override { return ProductOf(bundleID); }
};

}  // namespace hf
