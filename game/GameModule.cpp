#include "game/GameModule.h"

#include "game/core/GameSessionCounter.h"
#include "game/core/ServiceLocator.h"
#include "game/level/FastForwardConfig.h"
#include "game/level/LevelPresenter.h"
#include "game/player/Player.h"
#include "game/services/PlayerServiceLinks.h"
#include "game/services/ServiceLinks.h"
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
}

void StartGame() {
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
