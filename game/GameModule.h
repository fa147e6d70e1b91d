// The game layer's entry: registers the game's components and systems with the engine.
#pragma once

namespace hf::game {

/// Called once by the executable and by game tests before the first scene loads.
void InitializeGame();

}  // namespace hf::game
