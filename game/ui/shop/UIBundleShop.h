// UIBundleShop: the shop category of the item packs (bundles with HasBundle). When created it
// copies its entry template once per such bundle of BundleConfig, in catalogue order, as the last
// children of the template's parent, initialises each copy, and hides the template. Without a
// template or a catalogue it does nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/shop/UIBundleShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIBundleShop : public Component {
 public:
  Handle<UIBundleShopItem> itemTemplate;

  const std::vector<Handle<UIBundleShopItem>>& Entries() const { return entries_; }

  void Awake() override;
  static void Describe(TypeBuilder<UIBundleShop>& t);

 private:
  std::vector<Handle<UIBundleShopItem>> entries_;
};

}  // namespace hf
