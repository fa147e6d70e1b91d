#include "game/ui/shop/UICoinShopItem.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "game/services/Purchaser.h"
#include "game/ui/shop/UIShop.h"

namespace hf {

HF_COMPONENT(UICoinShopItem);

void UICoinShopItem::Describe(TypeBuilder<UICoinShopItem>& t) {
  t.Field("presenter", &UICoinShopItem::presenter).Field("button", &UICoinShopItem::button);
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

void UICoinShopItem::Initialize(const Bundle* bundle) {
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

void UICoinShopItem::OnClick() {
  if (!bundle_) return;
  UIShop::Select(bundle_->Name());
  std::string_view product = ProductOf(bundle_->ID());
  if (product.empty()) return;
  Purchaser* purchaser = Purchaser::Instance();
  if (!purchaser) return;
  if (product == Purchaser::removeAds)
    purchaser->BuyNonConsumable(product);
  else
    purchaser->BuyConsumable(product);
}

}  // namespace hf
