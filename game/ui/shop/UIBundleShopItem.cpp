/*
 * Sells an item pack in two steps: a click raises the confirmation pop-up, and the product is
 * looked up and bought only when the answer arrives as a Done message.
 */
#include "game/ui/shop/UIBundleShopItem.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/services/Purchaser.h"
#include "game/ui/shop/UIShop.h"
#include "game/ui/shop/UIShopBundlePopup.h"

namespace hf {

HF_COMPONENT(UIBundleShopItem);

void UIBundleShopItem::Describe(TypeBuilder<UIBundleShopItem>& t) {
  t.Base<UIStoreShopItem>();
}

// An empty view means there is nothing to sell, and OnClick tests for it before buying.
std::string_view UIBundleShopItem::ProductOf(int32_t bundleID) {
  switch (bundleID) {
    case 5:
      return Purchaser::bundle350;
    case 6:
      return Purchaser::bundle1000;
    case 7:
      return Purchaser::bundle200;
    case 8:
      return Purchaser::bundle500;
    default:
      return {};
  }
}

void UIBundleShopItem::OnClick() {
  if (!bundle_) return;
  UIShop::Select(bundle_->Name());
  UIShopBundlePopup* popups = UIShopBundlePopup::TryGet();
  if (!popups) return;
  popups->ShowConfirmPopup(*bundle_);
  // First() ends the wait after one answer, so a later answer given for another pack does not buy
  // this one again.
  MessageBroker::Default()
      .Receive<UIShopBundlePopup::Event::Done>()
      .First()
      .Subscribe([this](const UIShopBundlePopup::Event::Done& done) {
        if (!done.isConfirmed || !bundle_) return;
        std::string_view product = ProductOf(bundle_->ID());
        Purchaser* purchaser = Purchaser::Instance();
        if (!product.empty() && purchaser) purchaser->BuyNonConsumable(product);
      })
      .AddTo(*this);
}

}  // namespace hf
