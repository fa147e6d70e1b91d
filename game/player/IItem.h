// IItem: what every catalogue item (skin, trail, bundle) offers to the shops,
// the presenters and the player record. Read-only; the data comes from the
// configuration assets. Price 0 means free; bundles always report 0 because
// they are paid with money through the store.
#pragma once

#include <cstdint>
#include <string>

namespace hf {

class IItem {
 public:
  virtual ~IItem() = default;
  /// Unique within its catalogue; the value kept in the save file.
  virtual int32_t ID() const = 0;
  virtual const std::string& Name() const = 0;
  virtual const std::string& Description() const = 0;
  /// Cannot be bought with coins; won as a reward.
  virtual bool IsRewardExclusive() const = 0;
  /// A reward won in challenge mode (RewardPrerequisite is then the level number).
  virtual bool IsOnChallenge() const = 0;
  /// A reward won in endless mode (RewardPrerequisite is then the score).
  virtual bool IsOnEndless() const = 0;
  virtual int32_t RewardPrerequisite() const = 0;
  /// Coins needed to buy it; 0 is free.
  virtual int32_t Price() const = 0;
  /// Name of the icon image under assets/ui/ (empty: none).
  virtual const std::string& Icon() const = 0;
};

}  // namespace hf
