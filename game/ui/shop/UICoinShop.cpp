/*
 * Awake passes the template, entries_ and a false item-pack flag to FillStoreShop, which does the
 * filling work.
 */
#include "game/ui/shop/UICoinShop.h"

#include "engine/assets/TypeRegistry.h"
#include "game/ui/shop/UIStoreShop.h"

namespace hf {

HF_COMPONENT(UICoinShop);

void UICoinShop::Describe(TypeBuilder<UICoinShop>& t) {
  t.Field("itemTemplate", &UICoinShop::itemTemplate);
}

void UICoinShop::Awake() {
  FillStoreShop(itemTemplate.Get(), false, entries_);
}

}  // namespace hf
