#include "game/GameModule.h"

namespace hf::game {

void InitializeGame() {}

}  // namespace hf::game
