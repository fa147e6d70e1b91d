// Bundle: a store pack sold for money: a coin pack, an item pack (coins plus
// skins or trails) or the remove-advertisements product. IDs 0-9 are bound to
// the store's products; `coins` is what the pop-ups show and must equal what
// the product grants. Price() is always 0: the store's own price is shown.
#pragma once

#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "game/player/CatalogueItem.h"

namespace hf {

class Bundle : public CatalogueItem {
 public:
  // Designer data besides the shared item fields (the reward fields and
  // `price` are not used for bundles).
  int32_t coins = 0;
  bool hasBundle = false;  // true: an item pack of the bundle shop; false: the coin shop
  bool hasTrail = false;
  bool hasSkin = false;
  std::vector<int32_t> trailID;
  std::vector<int32_t> skinID;

  int32_t Price() const override { return 0; }
  int32_t Coins() const { return coins; }
  bool HasBundle() const { return hasBundle; }
  bool HasTrail() const { return hasTrail; }
  bool HasSkin() const { return hasSkin; }
  const std::vector<int32_t>& TrailIDs() const { return trailID; }
  const std::vector<int32_t>& SkinIDs() const { return skinID; }

  static void Describe(TypeBuilder<Bundle>& t) {
    t.Field("icon", &Bundle::icon)
        .Field("id", &Bundle::id)
        .Field("name", &Bundle::name)
        .Field("description", &Bundle::description)
        .Field("coins", &Bundle::coins)
        .Field("isRewardExclusive", &Bundle::isRewardExclusive)
        .Field("rewardPrerequisite", &Bundle::rewardPrerequisite)
        .Field("isOnChallenge", &Bundle::isOnChallenge)
        .Field("isOnEndless", &Bundle::isOnEndless)
        .Field("hasBundle", &Bundle::hasBundle)
        .Field("hasTrail", &Bundle::hasTrail)
        .Field("hasSkin", &Bundle::hasSkin)
        .Field("trailID", &Bundle::trailID)
        .Field("skinID", &Bundle::skinID);
  }
};

}  // namespace hf
