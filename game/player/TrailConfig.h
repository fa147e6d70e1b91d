// TrailConfig: the trail catalogue, assets/config/TrailConfig.json, found through
// ResourceLocator::Locate<TrailConfig>().
#pragma once

#include "game/player/ItemConfig.h"
#include "game/player/Trail.h"

namespace hf {

class TrailConfig : public ItemConfig<Trail> {
 public:
  static void Describe(TypeBuilder<TrailConfig>& t) { t.Base<ItemConfig<Trail>>(); }
};

}  // namespace hf
