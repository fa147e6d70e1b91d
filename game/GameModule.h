// The game layer's entry: registers the game's components and systems with the
// engine, and the start-up and shutdown steps of a run.
#pragma once

namespace hf::game {

/// Called once by the executable and by game tests before the first scene loads.
/// Registers only; it reads and writes no player data.
void InitializeGame();

/// Called once by the executable after InitializeGame, before the first scene
/// loads: brings the player record into being (loading the save file, or the
/// first-start grants) so the rest of the run finds it ready.
void StartGame();

/// Called by the window loop when the window loses focus: writes a save that
/// is still owed, so switching away never loses progress.
void OnFocusLost();

/// Called once when the run ends (window closed, headless run finished), while
/// the engine still exists: writes a save that is still owed before returning.
void ShutdownGame();

}  // namespace hf::game
