#include "game/GameModule.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ServiceLocator.h"
#include "game/devtools/MDebug.h"
#include "game/level/FastForwardConfig.h"
#include "game/level/LevelPresenter.h"
#include "game/player/Player.h"
#include "game/replay/ShotRecorder.h"
#include "game/services/PlayerServiceLinks.h"
#include "game/services/ServiceLinks.h"
#include "game/ui/DisplaySettings.h"
#include "game/ui/shop/UIShopBundlePopup.h"

namespace hf::game {

void InitializeGame() {
  // What the service managers read from level play.
  ServiceLinks& links = ServiceLinks::Get();
  links.gamesForAdsCount = [] { return GameSessionCounter::GamesForAdsCount(); };
  links.setGamesForAdsCount = [](int count) { GameSessionCounter::SetGamesForAdsCount(count); };
  // What a completed store purchase shows: the shop's received pop-ups.
  links.showItemsReceived = [](int bundle) { UIShopBundlePopup::ShowItemsReceivedFor(bundle); };
  links.showPopup = [] { UIShopBundlePopup::ShowNextPopup(); };
  links.coinsBeforePlay = [] {
    LevelPresenter* presenter = LevelPresenter::Instance();
    return presenter ? presenter->currentCoinsBeforePlay : 0;
  };
  links.fastForwardSpeed = [] {
    FastForwardConfig* config = FastForwardConfig::Instance();
    return config ? config->fastForwardSpeed : 1.0f;
  };
  // The log console collects from the start, before the first scene loads.
  MDebug::Instance();
}

void EnableDeveloperTools() {
  MDebug::EnableDevelopment();
}

void StartGame() {
  // Every shot is recorded, so that it can be watched again: each loaded
  // level's ragdoll gets a recorder in the frame its scene loads.
  ShotRecorder::AttachOnSceneLoad();
  // The language the player chose last time, else the first listed one; a
  // later choice is stored at once.
  Localization& locale = Localization::Get();
  locale.persist = nullptr;
  std::string stored = SettingsStore::Get().GetString(kLanguageKey);
  if (!stored.empty() && !locale.SetCurrentLanguage(stored)) {
    HF_LOG_WARNING("Stored language \"{}\" is not offered; the first language is used", stored);
    stored.clear();
  }
  if (stored.empty()) {
    std::vector<std::string> names = locale.LanguageNames();
    if (!names.empty()) locale.SetCurrentLanguage(names.front());
  }
  locale.persist = [](const std::string& code) {
    SettingsStore::Get().SetString(kLanguageKey, code);
  };

  // Every screen's text at the player's size from the first frame on.
  DisplaySettings::ApplyTextSize();

  ServiceLocator::Locate<Player>();
  PlayerServiceLinks::Connect();
}

void OnApplicationFocus(bool focused) {
  // Find, not Locate: losing focus before start-up must not create the record.
  if (focused) return;
  if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
}

void OnApplicationQuit() {
  if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
}

}  // namespace hf::game
