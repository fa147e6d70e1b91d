// UIStoreShopItem: what an entry of the coin shop and one of the bundle shop
// share, a bundle sold through the store. Initialize(bundle) shows the bundle
// through the presenter, sends the button's clicks to OnClick, and, when the
// bundle has a store product, sets its price text to the store's localised
// price once the store is ready (the layout's placeholder until then). Each
// category says which product a bundle is (ProductOf) and what a click does.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/player/Bundle.h"
#include "game/player/BundlePresenter.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIStoreShopItem : public Component {
 public:
  Handle<BundlePresenter> presenter;
  Handle<ui::Button> button;

  void Initialize(const Bundle* bundle);
  virtual void OnClick() = 0;
  const Bundle* GetBundle() const { return bundle_; }

  static void Describe(TypeBuilder<UIStoreShopItem>& t);

 protected:
  /// The store product this entry sells for `bundleID`, or empty (no price,
  /// nothing to buy).
  virtual std::string_view Product(int32_t bundleID) const = 0;

  const Bundle* bundle_ = nullptr;
};

}  // namespace hf
