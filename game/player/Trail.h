// Trail: the effect drawn behind the ragdoll's limbs in flight, sold in the
// trail shop or won as a reward. `effectTemplate` names a template
// (assets/templates/<name>.json) holding one or more trail-drawing effects;
// empty means the trail draws nothing.
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "game/player/IItem.h"

namespace hf {

class Trail : public IItem {
 public:
  // Designer data, in declaration order (price comes before rewardPrerequisite here).
  int32_t id = 0;
  std::string name;
  std::string description;
  bool isRewardExclusive = false;
  bool isOnChallenge = false;
  bool isOnEndless = false;
  int32_t price = 0;
  int32_t rewardPrerequisite = 0;
  std::string effectTemplate;
  std::string icon;

  int32_t ID() const override { return id; }
  const std::string& Name() const override { return name; }
  const std::string& Description() const override { return description; }
  bool IsRewardExclusive() const override { return isRewardExclusive; }
  bool IsOnChallenge() const override { return isOnChallenge; }
  bool IsOnEndless() const override { return isOnEndless; }
  int32_t RewardPrerequisite() const override { return rewardPrerequisite; }
  int32_t Price() const override { return price; }
  const std::string& Icon() const override { return icon; }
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
