#include "game/GameModule.h"

#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf::game {

void InitializeGame() {}

void StartGame() {
  ServiceLocator::Locate<Player>();
}

void OnFocusLost() {
  // Find, not Locate: losing focus before start-up must not create the record.
  if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
}

void ShutdownGame() {
  if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
}

}  // namespace hf::game
