// UIBundleShopItem: one entry of the bundle shop, an item pack (coins with
// skins or trails) sold through the store. Its price text is the store's
// localised price once the store is ready. A click writes the pack's name
// into the shop caption and shows the pack confirmation (what the pack
// holds); a yes starts the purchase, a no ends the wait and buys nothing. A
// bundle with no product (an ID other than 5-8) shows no price and buys
// nothing.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/player/Bundle.h"
#include "game/player/BundlePresenter.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIBundleShopItem : public Component {
 public:
  Handle<BundlePresenter> presenter;
  Handle<ui::Button> button;

  /// The store product of a bundle-shop bundle, or empty.
  static std::string_view ProductOf(int32_t bundleID);

  void Initialize(const Bundle* bundle);
  void OnClick();
  const Bundle* GetBundle() const { return bundle_; }

  static void Describe(TypeBuilder<UIBundleShopItem>& t);

 private:
  const Bundle* bundle_ = nullptr;
};

}  // namespace hf
