// The game layer's entry points, called by the executable (and by game tests
// that need the whole game): start-up before the first scene loads, and the
// application's focus and quit notices.
#pragma once

namespace hf::game {

/// Once, after the engine exists and before the first scene loads. Requests
/// the player record, which loads the save file "PlayerSave" from the data
/// folder (or makes a first start's record) and saves it once, so a caller
/// that is not the game should point HOOPFLING_DATA_DIR at a folder of its own.
void InitializeGame();
/// The window gained (true) or lost (false) the input focus. Losing it writes
/// a save that is still owed, so switching away never loses progress.
void OnApplicationFocus(bool focused);
/// The program is about to end (window closed, headless run over); the engine
/// still exists. Writes a save that is still owed before returning.
void OnApplicationQuit();

}  // namespace hf::game
