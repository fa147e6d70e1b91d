/*
 * Binds the service links to the player record, the item configurations and a saved list of
 * granted transaction ids. The lambdas capture nothing and look up their owner on each call. The
 * granted list is not cached either: it is loaded for each query, and loaded, extended and saved
 * whole for each record.
 */
#include "game/services/PlayerServiceLinks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/SaveUtility.h"
#include "engine/storage/SetAside.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/player/BundleConfig.h"
#include "game/player/Player.h"
#include "game/player/SkinConfig.h"
#include "game/player/TrailConfig.h"
#include "game/services/ServiceLinks.h"

namespace hf {

namespace {

Player& P() {
  return ServiceLocator::Locate<Player>();
}

// When nothing could be loaded the list reads as empty, so no transaction counts as granted. The
// error is tested apart from the value, because only a damaged file is to be moved away.
std::vector<std::string> Granted() {
  std::string error;
  auto granted =
      SaveUtility::Load<std::vector<std::string>>(PlayerServiceLinks::kGrantedFile, &error);
  // A damaged list (SaveUtility has logged it) is kept aside: the next grant
  // would otherwise write over the transactions it names.
  if (!error.empty()) SetFileAside(SaveUtility::GetPath(PlayerServiceLinks::kGrantedFile));
  return granted.value_or(std::vector<std::string>{});
}

// Keeps the configuration's own item order; without a configuration the list is empty.
template <class Config>
std::vector<int> Ids() {
  std::vector<int> ids;
  if (const Config* config = ResourceLocator::Locate<Config>())
    for (const auto& item : config->Items()) ids.push_back(item.ID());
  return ids;
}

// A missing configuration and an unknown bundle both give an empty list, so a purchase that loops
// over it hands out no items. The IDs are copied out, so the caller's list does not depend on the
// configuration.
std::vector<int> BundleItems(int bundle, bool skins) {
  const BundleConfig* config = ResourceLocator::Locate<BundleConfig>();
  const Bundle* b = config ? config->GetItem(bundle) : nullptr;
  if (!b) return {};
  const auto& ids = skins ? b->SkinIDs() : b->TrailIDs();
  return {ids.begin(), ids.end()};
}

}  // namespace

void PlayerServiceLinks::Connect() {
  auto& l = ServiceLinks::Get();
  l.coins = [] { return static_cast<int>(P().Coins().Value()); };
  l.addCoins = [](int n) { P().Coins().SetValue(P().Coins().Value() + n); };
  l.isSkinOwned = [](int id) { return P().IsSkinOwned(id); };
  l.isTrailOwned = [](int id) { return P().IsTrailOwned(id); };
  // The catalogue is asked first, so the player record never receives an ID that names no skin.
  // Without a catalogue nothing can be checked and nothing is given.
  l.giveSkin = [](int id) {
    const SkinConfig* skins = ResourceLocator::Locate<SkinConfig>();
    if (skins && skins->GetItem(id)) P().GiveSkin(id);
  };
  l.giveTrail = [](int id) {
    const TrailConfig* trails = ResourceLocator::Locate<TrailConfig>();
    if (trails && trails->GetItem(id)) P().GiveTrail(id);
  };
  l.hasRemoveAds = [] { return P().HasRemoveAds().Value(); };
  l.setRemoveAds = [](bool v) { P().HasRemoveAds().SetValue(v); };
  l.isTutorialSeen = [](int id) { return P().IsTutorialSeen(id); };
  l.coinsStream = [] { return P().Coins().AsObservable(); };
  l.equippedSkinStream = [] { return P().EquippedSkinID().AsObservable(); };
  l.equippedTrailStream = [] { return P().EquippedTrailID().AsObservable(); };
  l.isTransactionGranted = [](const std::string& id) {
    auto granted = Granted();
    return std::find(granted.begin(), granted.end(), id) != granted.end();
  };
  l.recordGrantedTransaction = [](const std::string& id) {
    P().FlushPendingSave();  // the grant reaches the save file first
    // The list is loaded again and saved with the new id at its end, so ids recorded earlier stay
    // in the file.
    auto granted = Granted();
    granted.push_back(id);
    SaveUtility::Save(kGrantedFile, granted);
  };
  l.skinIds = [] { return Ids<SkinConfig>(); };
  l.trailIds = [] { return Ids<TrailConfig>(); };
  l.bundleSkinIds = [](int bundle) { return BundleItems(bundle, true); };
  l.bundleTrailIds = [](int bundle) { return BundleItems(bundle, false); };
  l.gamesForAdsCount = [] { return GameSessionCounter::GamesForAdsCount(); };
  l.setGamesForAdsCount = [](int n) { GameSessionCounter::SetGamesForAdsCount(n); };
}

}  // namespace hf
