// UICoinShop: the shop category of the coin packs and the removal of advertisements (bundles
// without HasBundle). When created it copies its entry template once per such bundle of
// BundleConfig, in catalogue order, as the last children of the template's parent, initialises each
// copy, and hides the template. Without a template or a catalogue it does nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/shop/UICoinShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UICoinShop : public Component {
 public:
  Handle<UICoinShopItem> itemTemplate;

  const std::vector<Handle<UICoinShopItem>>& Entries() const { return entries_; }

  void Awake() override;
  static void Describe(TypeBuilder<UICoinShop>& t);

 private:
  std::vector<Handle<UICoinShopItem>> entries_;
};

}  // namespace hf
