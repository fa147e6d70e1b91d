// Test helpers for the player record: a data folder of the test's own, the
// record started through the service locator, and a way to let its saves
// finish (the worker writes, the completion runs when the main thread pumps).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {

/// The save file of the Part's example player, as one compact line.
inline const std::string kExampleSave =
    R"({"coins":{"value":1250},"skinID":{"value":3},"trailID":{"value":0},"endlessScore":{"value":14},)"
    R"("endlessShot":{"value":false},"hasRemoveAds":{"value":false},)"
    R"("serializedChallenges":[{"levelIndex":0,"starsAcquired":3},{"levelIndex":1,"starsAcquired":2},{"levelIndex":2,"starsAcquired":1}],)"
    R"("skins":[0,1,3],"trails":[0],"ownedPowerups":[{"powerupType":0,"count":2},{"powerupType":1,"count":0}],)"
    R"("tutorialsSeen":[0,1]})";

inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class PlayerTest : public DataFolderTest {
 protected:
  void TearDown() override {
    if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
    ServiceLocator::ResetForTests();
    ResourceLocator::ResetForTests();
    Resources::ClearSearchRoots();
  }

  /// Catalogues (and other configuration) from a fixture folder instead of the shipped ones.
  void UseAssets(const char* fixture) {
    Resources::AddSearchRoot(std::string(HF_TEST_DIR "/game/player/fixtures/") + fixture);
  }

  Player& Start() { return ServiceLocator::Locate<Player>(); }

  /// Lets running writes end and their completions (and follow-ups) run.
  void Settle() {
    Player* player = ServiceLocator::Find<Player>();
    for (int i = 0; i < 20000; ++i) {
      MainThreadDispatcher::Main().Pump();
      if (!player || !player->SaveFile().IsBusy()) return;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ADD_FAILURE() << "the save never finished";
  }

  std::filesystem::path SavePath() const { return Dir() / "PlayerSave"; }
  std::string SaveText() const { return ReadText(SavePath()).value_or("<no file>"); }
};

}  // namespace hf::test
