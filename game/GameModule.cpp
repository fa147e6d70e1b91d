#include "game/GameModule.h"

namespace hf::game {

void InitializeGame() {}

void OnApplicationFocus(bool focused) {}

void OnApplicationQuit() {}

}  // namespace hf::game
