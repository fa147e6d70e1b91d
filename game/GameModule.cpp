#include "game/GameModule.h"

#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"

namespace hf::game {

namespace {
void FlushSaves() {
  // Find, not Locate: a notice before start-up must not create the record.
  if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
}
}  // namespace

void InitializeGame() {
  ServiceLocator::Locate<Player>();
}

void OnApplicationFocus(bool focused) {
  if (!focused) FlushSaves();
}

void OnApplicationQuit() {
  FlushSaves();
}

}  // namespace hf::game
