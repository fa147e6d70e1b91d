// ServiceLinks: what the service managers reach in the rest of the game (the
// player record, the item catalogue, the shop's received pop-ups, the
// between-games counter, the level's coins before play, the fast-forward
// speed), gathered in one place so each link can be pointed at its owner.
// An unset link reads as "nothing" (0, false, empty) and an unset action does
// nothing, so the managers run before those parts exist.
//
// Purchases rely on two links holding a promise: recordGrantedTransaction
// must have written the transaction id, together with everything granted
// before it, to storage that survives a restart by the time it returns, and
// isTransactionGranted must answer from that storage. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/Observable.h"

namespace hf {

struct ServiceLinks {
  // Player record.
  std::function<int()> coins;
  std::function<void(int)> addCoins;
  std::function<bool(int)> isSkinOwned;
  std::function<bool(int)> isTrailOwned;
  /// Gives the catalogue's skin (trail) with this ID; an ID that names no item gives nothing.
  std::function<void(int)> giveSkin;
  std::function<void(int)> giveTrail;
  std::function<bool()> hasRemoveAds;
  std::function<void(bool)> setRemoveAds;
  std::function<bool(int)> isTutorialSeen;
  // The record's observable values (current value first, then each change).
  std::function<Observable<int>()> coinsStream;
  std::function<Observable<int>()> equippedSkinStream;
  std::function<Observable<int>()> equippedTrailStream;
  std::function<bool(const std::string&)> isTransactionGranted;
  std::function<void(const std::string&)> recordGrantedTransaction;

  // Item catalogue: every skin (trail) ID in catalogue order, and a bundle's items.
  std::function<std::vector<int>()> skinIds;
  std::function<std::vector<int>()> trailIds;
  std::function<std::vector<int>(int bundle)> bundleSkinIds;
  std::function<std::vector<int>(int bundle)> bundleTrailIds;

  // Shop pop-ups: queue the received pop-up of a bundle; show the next queued pop-up.
  std::function<void(int bundle)> showItemsReceived;
  std::function<void()> showPopup;

  // Level play.
  std::function<int()> gamesForAdsCount;
  std::function<void(int)> setGamesForAdsCount;
  std::function<int()> coinsBeforePlay;
  /// The level time scale the game returns to after an outside screen covered it.
  std::function<float()> fastForwardSpeed;

  /// The links of this engine run (all unset at its start).
  static ServiceLinks& Get();

  // Reads and calls that tolerate unset links.
  template <class R, class... A, class... Args>
  static R Read(const std::function<R(A...)>& f, R fallback, Args&&... args) {
    return f ? f(std::forward<Args>(args)...) : fallback;
  }
  template <class... A, class... Args>
  static void Call(const std::function<void(A...)>& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
  }
};

}  // namespace hf
