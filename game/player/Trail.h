// Trail: the effect drawn behind the ragdoll's limbs in flight, sold in the
// trail shop or won as a reward. `effectTemplate` names a template
// (assets/templates/<name>.json) holding one or more trail-drawing effects;
// empty means the trail draws nothing.
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "game/player/CatalogueItem.h"

namespace hf {

class Trail : public CatalogueItem {
 public:
  // Designer data besides the shared item fields; Describe lists them all
  // in the order of the asset file (price before rewardPrerequisite here).
  std::string effectTemplate;

  const std::string& EffectTemplate() const { return effectTemplate; }

  static void Describe(TypeBuilder<Trail>& t) {
    t.Field("id", &Trail::id)
        .Field("name", &Trail::name)
        .Field("description", &Trail::description)
        .Field("isRewardExclusive", &Trail::isRewardExclusive)
        .Field("isOnChallenge", &Trail::isOnChallenge)
        .Field("isOnEndless", &Trail::isOnEndless)
        .Field("price", &Trail::price)
        .Field("rewardPrerequisite", &Trail::rewardPrerequisite)
        .Field("effectTemplate", &Trail::effectTemplate)
        .Field("icon", &Trail::icon);
  }
};

}  // namespace hf
