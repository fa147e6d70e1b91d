// BundleConfig: the bundle catalogue, assets/config/BundleConfig.json, found through
// ResourceLocator::Locate<BundleConfig>().
#pragma once

#include "game/player/Bundle.h"
#include "game/player/ItemConfig.h"

namespace hf {

class BundleConfig : public ItemConfig<Bundle> {
 public:
  static void Describe(TypeBuilder<BundleConfig>& t) { t.Base<ItemConfig<Bundle>>(); }
};

}  // namespace hf
