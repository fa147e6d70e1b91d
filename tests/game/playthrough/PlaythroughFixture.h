// The whole game on the shipped assets, started the way the executable starts
// it (first scene "Launcher"), in a data folder of the test's own, played
// through a PlayDriver on the virtual clock. Quit() ends the run as closing the
// window does and drops everything a new process would not have, so a test
// can start the game again on the same data folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameModule.h"
#include "game/core/GameRandom.h"
#include "game/core/GameSessionCounter.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/devtools/PlayDriver.h"
#include "game/endless/Endless.h"
#include "game/gameplay/Ragdoll.h"
#include "game/level/FastForwardConfig.h"
#include "game/ui/UIEventMessage.h"
#include "game/ui/UIMainMenu.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {

class PlaythroughTest : public DataFolderTest {
 protected:
  void TearDown() override {
    if (engine_) Quit();
  }

  /// Starts the game and waits for the main menu.
  void Start() {
    SettingsStore& settings = SettingsStore::Reopen();
    // The seasonal message covers the menu on a first visit; tests of other
    // paths play as a player who has accepted it.
    if (seenEventMessage && !settings.HasKey(UIEventMessage::kShownKey))
      settings.SetInt(UIEventMessage::kShownKey, 1);
    GameRandom::Seed(1);
    GameRandom::FixRunSeeds(1);  // every endless run of a test meets the same hoops
    engine_ = std::make_unique<Engine>();
    runner_ = std::make_unique<Runner>(*engine_);
    driver_ = std::make_unique<PlayDriver>(*engine_, *runner_);
    game::InitializeGame();
    game::StartGame();
    engine_->scenes().LoadSceneAsync("Launcher", LoadSceneMode::Single);
    ASSERT_TRUE(driver_->WaitForScreen("UIMainMenu")) << driver_->failure();
  }

  /// Ends the run: the owed save is written and the engine goes.
  void Quit() {
    game::OnApplicationQuit();
    driver_.reset();
    runner_.reset();
    engine_.reset();
  }

  /// Whether Start plays as a player who has already accepted the event message.
  bool seenEventMessage = true;

  PlayDriver& Driver() { return *driver_; }
  Engine& GameEngine() { return *engine_; }

  /// Waits for the current level's ragdoll to stand ready for a drag.
  Ragdoll* WaitForRagdoll(double seconds = 10) {
    Ragdoll* found = nullptr;
    Driver().WaitUntil(
        "a ragdoll ready to launch",
        [&] {
          found = Ragdoll::Find();
          return found && !found->hasLaunched && !found->IsInCannon;
        },
        seconds);
    return found;
  }

  /// A shot as a player makes it: once nothing covers the play field, press
  /// where the ragdoll is held, pull by `drag` pixels (y up) over a quarter
  /// of a second, release.
  void Shoot(Ragdoll& ragdoll, Vec2 drag) {
    Vec3 anchor = ragdoll.AnchorPoint();
    Vec2 from{anchor.x, anchor.y};
    ASSERT_TRUE(Driver().WaitForClear(from)) << Driver().failure();
    Driver().Drag(from, from + drag, 0.25);
  }

 private:

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Runner> runner_;
  std::unique_ptr<PlayDriver> driver_;
};

}  // namespace hf::test
