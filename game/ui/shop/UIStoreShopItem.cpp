/*
 * Binds an entry to its bundle: the presenter and click are set up at once, the price only when
 * the store reports ready.
 */
#include "game/ui/shop/UIStoreShopItem.h"

#include <string>

#include "engine/assets/TypeRegistry.h"
#include "game/services/Purchaser.h"

namespace hf {

void UIStoreShopItem::Describe(TypeBuilder<UIStoreShopItem>& t) {
  t.Field("presenter", &UIStoreShopItem::presenter).Field("button", &UIStoreShopItem::button);
}

// Call once per entry, as a second call would subscribe the click again. Without a presenter the
// button stays unwired too.
void UIStoreShopItem::Initialize(const Bundle* bundle) {
  BundlePresenter* shown = presenter.Get();
  if (!shown || !bundle) return;
  bundle_ = bundle;
  shown->Initialize(bundle);
  if (ui::Button* b = button.Get()) b->ObserveClick().Subscribe([this] { OnClick(); }).AddTo(*this);
  std::string product(Product(bundle->ID()));
  if (product.empty()) return;
  if (Purchaser* purchaser = Purchaser::Instance()) {
    purchaser->InitializationDone()
        .AsObservable()
        .Where([](const bool& ready) { return ready; })
        .Subscribe([this, product] {
          // Looked up again here because the store or presenter may be gone by the time this runs.
          Purchaser* p = Purchaser::Instance();
          if (BundlePresenter* s = presenter.Get(); s && p)
            s->SetPriceDisplay(p->GetLocalizedPrice(product));
        })
        .AddTo(*this);
  }
}

}  // namespace hf
