/*
 * Fills a shop entry's widgets from a bundle and leaves the price to a separate call, because the
 * bundle itself only reports 0.
 */
#include "game/player/BundlePresenter.h"

#include "engine/assets/TypeRegistry.h"
#include "game/player/ItemWidgets.h"

namespace hf {

HF_COMPONENT(BundlePresenter);

void BundlePresenter::Describe(TypeBuilder<BundlePresenter>& t) {
  t.Field("nameText", &BundlePresenter::nameText)
      .Field("priceText", &BundlePresenter::priceText)
      .Field("iconImage", &BundlePresenter::iconImage);
}

void BundlePresenter::Initialize(const Bundle* bundle) {
  if (!bundle) return;
  if (ui::Text* name = nameText.Get()) name->SetText(bundle->Name());
  if (ui::Image* icon = iconImage.Get()) icon->sprite = bundle->Icon();
}

void BundlePresenter::SetPriceDisplay(const std::string& text) {
  // ShowPrice accepts a null widget, so the handle needs no check here.
  ItemWidgets::ShowPrice(priceText.Get(), text);
}

}  // namespace hf
