#include "game/GameModule.h"

#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf::game {

void InitializeGame() {}

void StartGame() {
  ServiceLocator::Locate<Player>();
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
