// Shared set-up for the service manager tests: a data folder of the test's
// own, an engine on the virtual clock, the service statics back at their
// start values, and a small stand-in for the player record and the shop's
// pop-ups reached through ServiceLinks. The stand-in keeps what a purchase
// must not lose (coins, items, granted transactions) in a file, so a
// restart sees it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Runner.h"
#include "engine/net/WebClient.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/services/PlatformServices.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonFields.h"
#include "engine/storage/SaveUtility.h"
#include "game/services/AdsMediation.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BackendChecker.h"
#include "game/services/GamesPlatformManager.h"
#include "game/services/ServiceLinks.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {

struct FakeRecord {
  int coins = 0;
  std::vector<int> skins;
  std::vector<int> trails;
  bool hasRemoveAds = false;
  std::vector<std::string> grantedTransactions;
};
HF_JSON_FIELDS(FakeRecord, coins, skins, trails, hasRemoveAds, grantedTransactions)

class FakePlayer {
 public:
  static constexpr const char* kFile = "FakePlayer";

  FakeRecord record;
  std::vector<int> tutorialsSeen;
  std::vector<int> skinCatalogue{0, 1, 2, 3};
  std::vector<int> trailCatalogue{0, 1, 2};
  std::map<int, std::vector<int>> bundleSkins{{7, {1, 2}}, {8, {3, 99}}};
  std::map<int, std::vector<int>> bundleTrails{{5, {1, 2}}, {6, {2}}};
  std::vector<int> itemsReceived;  // bundles of the queued received pop-ups
  int popupsShown = 0;
  int gamesForAds = 0;
  int coinsBeforePlay = 0;
  float fastForward = 1.5f;
  ReactiveProperty<int> coinsLive{0};
  ReactiveProperty<int> equippedSkin{0};
  ReactiveProperty<int> equippedTrail{0};

  void Load() { SaveUtility::LoadInto(kFile, record); }
  void Save() const { SaveUtility::Save(kFile, record); }

  void Install() {
    auto& l = ServiceLinks::Get();
    l = ServiceLinks{};
    l.coins = [this] { return record.coins; };
    l.addCoins = [this](int n) { record.coins += n; };
    l.isSkinOwned = [this](int id) { return Has(record.skins, id); };
    l.isTrailOwned = [this](int id) { return Has(record.trails, id); };
    l.giveSkin = [this](int id) {
      if (Has(skinCatalogue, id) && !Has(record.skins, id)) record.skins.push_back(id);
    };
    l.giveTrail = [this](int id) {
      if (Has(trailCatalogue, id) && !Has(record.trails, id)) record.trails.push_back(id);
    };
    l.hasRemoveAds = [this] { return record.hasRemoveAds; };
    l.setRemoveAds = [this](bool v) { record.hasRemoveAds = v; };
    l.isTutorialSeen = [this](int id) { return Has(tutorialsSeen, id); };
    l.isTransactionGranted = [this](const std::string& t) {
      return std::count(record.grantedTransactions.begin(), record.grantedTransactions.end(), t) >
             0;
    };
    l.recordGrantedTransaction = [this](const std::string& t) {
      record.grantedTransactions.push_back(t);
      Save();
    };
    l.coinsStream = [this] { return coinsLive.AsObservable(); };
    l.equippedSkinStream = [this] { return equippedSkin.AsObservable(); };
    l.equippedTrailStream = [this] { return equippedTrail.AsObservable(); };
    l.skinIds = [this] { return skinCatalogue; };
    l.trailIds = [this] { return trailCatalogue; };
    l.bundleSkinIds = [this](int b) {
      return bundleSkins.count(b) ? bundleSkins[b] : std::vector<int>{};
    };
    l.bundleTrailIds = [this](int b) {
      return bundleTrails.count(b) ? bundleTrails[b] : std::vector<int>{};
    };
    l.showItemsReceived = [this](int b) { itemsReceived.push_back(b); };
    l.showPopup = [this] { ++popupsShown; };
    l.gamesForAdsCount = [this] { return gamesForAds; };
    l.setGamesForAdsCount = [this](int n) { gamesForAds = n; };
    l.coinsBeforePlay = [this] { return coinsBeforePlay; };
    l.fastForwardSpeed = [this] { return fastForward; };
  }

 private:
  template <class C, class V>
  static bool Has(const C& c, const V& v) {
    return std::find(c.begin(), c.end(), v) != c.end();
  }
};

class ServicesTest : public DataFolderTest {
 protected:
  ServicesTest() { Start(); }
  ~ServicesTest() override {
    // Let probes still on the wire finish inside this test, not the next one.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((WebClient::Shared().InFlight() > 0 || WebClient::Shared().Queued() > 0) &&
           std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MainThreadDispatcher::Main().Pump();
    runner_.reset();
    engine_.reset();
  }

  /// A new run of the program on the same data folder; the player record is read back.
  void Restart() {
    runner_.reset();
    engine_.reset();
    player = FakePlayer{};
    Start();
    player.Load();
  }

  PlatformServices& services() { return PlatformServices::Get(); }
  Runner& runner() { return *runner_; }

  FakePlayer player;

 private:
  void Start() {
    engine_.emplace();
    runner_.emplace(*engine_, 0.1);
    player.Install();
  }
  std::optional<Engine> engine_;
  std::optional<Runner> runner_;
};

}  // namespace hf::test
