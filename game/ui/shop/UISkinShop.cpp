/*
 * Supplies the skin catalogue to the base class, whose Awake makes the entries and makes none when
 * Config returns null.
 */
#include "game/ui/shop/UISkinShop.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ResourceLocator.h"
#include "game/player/SkinConfig.h"

namespace hf {

HF_COMPONENT(UISkinShop);

void UISkinShop::Describe(TypeBuilder<UISkinShop>& t) {
  t.Field("itemTemplate", &UISkinShop::itemTemplate);
}

const ItemConfig<Skin>* UISkinShop::Config() const {
  return ResourceLocator::Locate<SkinConfig>();
}

}  // namespace hf
