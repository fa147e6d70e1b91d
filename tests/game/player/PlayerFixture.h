// Test helpers for the player record: a data folder of the test's own, the
// record started through the service locator, and a way to let its saves
// finish (the worker writes, the completion runs when the main thread pumps).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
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

/// Starts `binary` with `args` and the current environment plus `extra`
/// ("NAME=value" entries, which win). Everything is prepared before fork, so
/// the child only calls execve, which is safe in a process that has threads.
/// The child's pid, or -1.
inline pid_t Spawn(const std::string& binary, const std::vector<std::string>& args,
                   const std::vector<std::string>& extra) {
  std::vector<std::string> env = extra;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool overridden = false;
    for (const std::string& x : extra) overridden |= x.compare(0, name.size() + 1, name + "=") == 0;
    if (!overridden) env.push_back(entry);
  }
  std::vector<char*> argv, envp;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class PlayerTest : public DataFolderTest {
 protected:
  void TearDown() override {
    engine_.reset();
    Resources::ClearSearchRoots();
  }

  /// The engine of the current run.
  Engine& engine() { return *engine_; }

  /// A new run of the game on the same data folder: the record of the run
  /// before writes what it owes as its engine goes, the next one reads it.
  void NewRun() {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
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

 private:
  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

}  // namespace hf::test
