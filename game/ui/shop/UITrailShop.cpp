/*
 * Supplies the trail-specific parts of the shared shop: the entry template arrives as a described
 * field, the catalogue through the ResourceLocator.
 */
#include "game/ui/shop/UITrailShop.h"

#include "engine/assets/TypeRegistry.h"
#include "game/core/ResourceLocator.h"
#include "game/player/TrailConfig.h"

namespace hf {

HF_COMPONENT(UITrailShop);

void UITrailShop::Describe(TypeBuilder<UITrailShop>& t) {
  t.Field("itemTemplate", &UITrailShop::itemTemplate);
}

const ItemConfig<Trail>* UITrailShop::Config() const {
  return ResourceLocator::Locate<TrailConfig>();
}

}  // namespace hf
