// The game layer's entry points, called by the executable (and by game tests
// that need the whole game): registration, start-up before the first scene
// loads, and the application's focus and quit notices.
#pragma once

namespace hf::game {

/// Once, after the engine exists and before the first scene loads.
/// Registers, and makes the log console; it reads and writes no player data.
void InitializeGame();

/// A development run (`hoopfling --dev`), after InitializeGame: the log
/// console asks whether to show itself (holding the time scale at 0 until
/// answered) and draws through the window's DebugGui, and the cheats listen
/// (C or four fingers: the cheats screen; K and L inside a level).
void EnableDeveloperTools();
/// The settings-store key of the language the player chose (a language code).
inline constexpr const char* kLanguageKey = "Language";

/// Called once by the executable after InitializeGame, before the first scene
/// loads: applies the stored language (else the first listed one) and stores
/// every later choice under kLanguageKey, and brings the player record into
/// being (loading the save file, or the first-start grants) so the rest of
/// the run finds it ready.
void StartGame();

/// The window gained (true) or lost (false) the input focus. Losing it writes
/// a save that is still owed, so switching away never loses progress.
void OnApplicationFocus(bool focused);

/// The program is about to end (window closed, headless run over); the engine
/// still exists. Writes a save that is still owed before returning.
void OnApplicationQuit();

}  // namespace hf::game
