// CatalogueItem: the data every catalogue item (skin, trail, bundle) holds
// for the shops, the presenters and the player record, with IItem's readers
// over it. Each item type lists these fields in its own Describe, in the
// order its asset file uses.
#pragma once

#include <cstdint>
#include <string>

#include "game/player/IItem.h"

namespace hf {

class CatalogueItem : public IItem {
 public:
  int32_t id = 0;
  std::string name;
  std::string description;
  bool isRewardExclusive = false;
  bool isOnChallenge = false;
  bool isOnEndless = false;
  int32_t rewardPrerequisite = 0;
  int32_t price = 0;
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
};

}  // namespace hf
