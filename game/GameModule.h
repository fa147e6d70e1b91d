// The game layer's entry points, called by the executable (and by game tests
// that need the whole game): start-up before the first scene loads, and the
// application's focus and quit notices.
#pragma once

namespace hf::game {

/// Once, after the engine exists and before the first scene loads.
void InitializeGame();
/// The window gained (true) or lost (false) the input focus.
void OnApplicationFocus(bool focused);
/// The program is about to end (window closed, headless run over); the engine still exists.
void OnApplicationQuit();

}  // namespace hf::game
