// UIPowerupShop: the powerup category of the shop. When created it copies
// its entry template once per powerup of PowerupConfig, in catalogue order,
// as the last children of the template's parent, initialises each copy, and
// hides the template. Without a template or a catalogue it does nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/shop/UIPowerupShopItem.h"

namespace hf {

template <class T>
class TypeBuilder;

class UIPowerupShop : public Component {
 public:
  Handle<UIPowerupShopItem> itemTemplate;

  const std::vector<Handle<UIPowerupShopItem>>& Entries() const { return entries_; }

  void Awake() override;
  static void Describe(TypeBuilder<UIPowerupShop>& t);

 private:
  std::vector<Handle<UIPowerupShopItem>> entries_;
};

}  // namespace hf
