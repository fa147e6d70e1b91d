#include "game/ui/shop/UIBundleShopItem.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/rx/MessageBroker.h"
#include "game/services/Purchaser.h"
#include "game/ui/shop/UIShop.h"
#include "game/ui/shop/UIShopBundlePopup.h"

namespace hf {

HF_COMPONENT(UIBundleShopItem);

void UIBundleShopItem::Describe(TypeBuilder<UIBundleShopItem>& t) {
  t.Field("presenter", &UIBundleShopItem::presenter).Field("button", &UIBundleShopItem::button);
}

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

void UIBundleShopItem::Initialize(const Bundle* bundle) {
  BundlePresenter* shown = presenter.Get();
  if (!shown || !bundle) return;
  bundle_ = bundle;
  shown->Initialize(bundle);
  if (ui::Button* b = button.Get()) b->ObserveClick().Subscribe([this] { OnClick(); }).AddTo(*this);
  std::string product(ProductOf(bundle->ID()));
  if (product.empty()) return;
  if (Purchaser* purchaser = Purchaser::Instance()) {
    purchaser->InitializationDone()
        .AsObservable()
        .Where([](const bool& ready) { return ready; })
        .Subscribe([this, product] {
          Purchaser* p = Purchaser::Instance();
          if (BundlePresenter* s = presenter.Get(); s && p)
            s->SetPriceDisplay(p->GetLocalizedPrice(product));
        })
        .AddTo(*this);
  }
}

void UIBundleShopItem::OnClick() {
  if (!bundle_) return;
  UIShop::Select(bundle_->Name());
  UIShopBundlePopup* popups = UIShopBundlePopup::Instance();
  if (!popups) return;
  popups->ShowConfirmPopup(*bundle_);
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
