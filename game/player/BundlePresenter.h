// BundlePresenter: shows a bundle in a coin or bundle shop entry: its name and
// icon on Initialize, and the store's price text through SetPriceDisplay (a
// bundle is paid with money, so the catalogue holds no price for it). Every
// widget is optional.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/Bundle.h"

namespace hf {

template <class T>
class TypeBuilder;
class BundlePresenter : public Component {
 public:
  Handle<ui::Text> nameText;
  Handle<ui::Text> priceText;
  Handle<ui::Image> iconImage;

  /// Shows the bundle's name and icon; null shows nothing new.
  void Initialize(const Bundle* bundle);
  void SetPriceDisplay(const std::string& text);

  static void Describe(TypeBuilder<BundlePresenter>& t);
};

}  // namespace hf
