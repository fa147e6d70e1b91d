// SkinConfig: the skin catalogue, assets/config/SkinConfig.json, found through
// ResourceLocator::Locate<SkinConfig>().
#pragma once

#include "game/player/ItemConfig.h"
#include "game/player/Skin.h"

namespace hf {

class SkinConfig : public ItemConfig<Skin> {
 public:
  static void Describe(TypeBuilder<SkinConfig>& t) { t.Base<ItemConfig<Skin>>(); }
};

}  // namespace hf
