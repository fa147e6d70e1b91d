# The game folders' dependency order, lowest first. A folder may include its
# own headers, the headers of the folders before it, and any folder's event
# headers (<Owner>Event.h beside <Owner>.h), which may themselves include only
# the standard library, game/core and other event headers. Files directly in
# game/ (the module's registration) may include everything. A new folder goes
# into this list where its includes put it.
set(HF_GAME_ORDER core player services audio level gameplay endless ui tutorial devtools replay)

# Includes that still run against the order, each a call an upper folder
# should receive as an event instead. The list only shrinks: a new wrong-way
# include fails the test, and an entry that no longer occurs is reported so it
# can be removed.
set(HF_GAME_LAYER_EXCEPTIONS
  "audio/SoundEffects.cpp>endless/Endless.h"
  "audio/SoundEffects.cpp>level/Challenge.h"
  "endless/Endless.cpp>ui/UIManager.h"
  "gameplay/Ball.cpp>endless/Endless.h"
  "gameplay/DragInputArea.cpp>ui/SceneLoader.h"
  "gameplay/HoopSpawnArea.cpp>endless/Endless.h"
  "gameplay/HoopSpawnArea.cpp>endless/EndlessConfig.h"
  "gameplay/Ragdoll.cpp>endless/Endless.h"
  "level/Challenge.cpp>ui/UIManager.h"
  "level/Launcher.cpp>ui/SceneLoaderConfig.h"
  "level/Launcher.cpp>ui/UIManager.h"
  "level/Launcher.cpp>ui/UIScreen.h"
  "level/LevelData.cpp>endless/Endless.h"
  "level/LevelData.cpp>gameplay/Ball.h"
  "level/LevelData.h>gameplay/Ragdoll.h"
  "level/LevelDisplay.cpp>gameplay/Ball.h"
  "level/LevelDisplay.cpp>ui/SceneLoader.h"
  "level/LevelPresenter.cpp>ui/UIManager.h"
  "level/LevelSearch.h>gameplay/ShotSimulator.h"
  "level/PowerupPickup.cpp>gameplay/GameRandom.h"
  "player/Player.cpp>level/LevelConfig.h"
  "player/PlayerPresenter.cpp>endless/Endless.h"
  "player/PlayerPresenter.cpp>level/Level.h"
)
