// ItemWidgets: the widget steps every item and bundle presenter shares. Each
// widget is optional (null is skipped). A price of 0 shows the translation of
// `freeTerm`, any other price its decimal digits; the price text's layout is
// rebuilt at once so the widgets around it fit the new text in this frame.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/IItem.h"

namespace hf {

class ItemWidgets {
 public:
  static void Show(const IItem& item, ui::Text* nameText, ui::Text* descriptionText,
                   ui::Text* priceText, const std::string& freeTerm, ui::Image* iconImage);
  /// The text shown for a price.
  static std::string PriceText(int32_t price, const std::string& freeTerm);
  /// Writes `text` into the price widget and rebuilds its layout at once.
  static void ShowPrice(ui::Text* priceText, std::string text);
};

}  // namespace hf
