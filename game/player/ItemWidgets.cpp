/*
 * Copies an item's texts and icon name into the widgets given. The price is first turned into
 * display text and then written through ShowPrice, which also serves callers that hold a ready
 * text.
 */
#include "game/player/ItemWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace hf {

void ItemWidgets::Show(const IItem& item, ui::Text* nameText, ui::Text* descriptionText,
                       ui::Text* priceText, const std::string& freeTerm, ui::Image* iconImage) {
  if (nameText) nameText->SetText(item.Name());
  if (descriptionText) descriptionText->SetText(item.Description());
  if (priceText) ShowPrice(priceText, PriceText(item.Price(), freeTerm));
  if (iconImage) iconImage->sprite = item.Icon();
}

std::string ItemWidgets::PriceText(int32_t price, const std::string& freeTerm) {
  // Only exactly 0 counts as free here: 250 gives "250" and -5 gives "-5".
  return price == 0 ? Localization::Get().Translate(freeTerm) : std::to_string(price);
}

void ItemWidgets::ShowPrice(ui::Text* priceText, std::string text) {
  if (!priceText) return;
  priceText->SetText(std::move(text));
  // A price text without a RectTransform is still written, only not laid out again.
  if (auto* rect = priceText->gameObject().GetComponent<ui::RectTransform>())
    ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace hf
