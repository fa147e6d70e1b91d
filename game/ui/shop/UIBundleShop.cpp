/*
 * Awake passes the template, the item-pack flag and entries_ to FillStoreShop, which does the
 * filling work.
 */
#include "game/ui/shop/UIBundleShop.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/shop/UIStoreShop.h"

namespace hf {

HF_COMPONENT(UIBundleShop);

void UIBundleShop::Describe(TypeBuilder<UIBundleShop>& t) {
  t.Field("itemTemplate", &UIBundleShop::itemTemplate);
}

void UIBundleShop::Awake() {
  FillStoreShop(itemTemplate.Get(), true, entries_);
}

}  // namespace hf
