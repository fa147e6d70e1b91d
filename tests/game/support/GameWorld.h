// A small world for game tests: a data folder of the test's own, fixture
// assets searched first, an engine on the virtual clock (and with it fresh
// game state), and analytics recorded as text lines
// ("name", "name|parameter|value").
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/PlatformServices.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ServiceLocator.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {

// Gives a game test its own engine and a text record of the analytics calls made in it. The
// members of GameWorld come up first; its constructor body then points the resource search at one
// fixture folder, removes earlier player saves and installs a recording client that writes into
// the world's own list. Tests drive frames through the runner, read the open screens from the UI
// manager and count recorded lines. The destructor body still has the engine, so it can flush the
// player's save before the members go.
class RecordingAnalytics : public AnalyticsClient {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& out) : out_(out) {}
  void CheckDependencies(CheckDone done) override { done(AnalyticsStatus::Available); }
  void LogEvent(std::string_view name) override { out_.emplace_back(name); }
  void LogEventInt(std::string_view n, std::string_view p, int32_t v) override {
    Add(n, p, std::to_string(v));
  }
  void LogEventLong(std::string_view n, std::string_view p, int64_t v) override {
    Add(n, p, std::to_string(v));
  }
  // std::to_string writes six decimals, so 0.5 is recorded as "0.500000" and a test has to look
  // for that text.
  void LogEventDouble(std::string_view n, std::string_view p, double v) override {
    Add(n, p, std::to_string(v));
  }
  void LogEventString(std::string_view n, std::string_view p, std::string_view v) override {
    Add(n, p, std::string(v));
  }
  // Writes one line per parameter, each with the event's name in front. An event with an empty
  // list leaves no line.
  void LogEventParameters(std::string_view n, const std::vector<AnalyticsParameter>& ps) override {
    for (const auto& p : ps) Add(n, p.name, std::to_string(p.value));
  }

 private:
  void Add(std::string_view n, std::string_view p, const std::string& v) {
    out_.push_back(std::string(n) + "|" + std::string(p) + "|" + v);
  }
  std::vector<std::string>& out_;
};

class GameWorld {
 public:
  explicit GameWorld(const char* fixture) {
    Resources::ClearSearchRoots();
    SettingsStore::Reopen();  // the store of this test's data folder
    // Each world starts with a new player: no save file from an earlier world.
    for (const auto& e : std::filesystem::directory_iterator(DataDirectory::Path()))
      if (e.path().filename().string().rfind("PlayerSave", 0) == 0)
        std::filesystem::remove(e.path());
    Resources::AddSearchRoot(std::string(HF_TEST_DIR "/game/") + fixture);
    PlatformServices::Get().Install(std::make_unique<RecordingAnalytics>(analytics));
  }
  ~GameWorld() {
    if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
    Resources::ClearSearchRoots();
  }

  UIManager& Manager() { return ServiceLocator::Locate<UIManager>(); }
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (auto& h : Manager().screens)
      if (h) names.push_back(h->gameObject().name());
    return names;
  }
  bool OnStack(const std::string& name) {
    auto s = Stack();
    return std::find(s.begin(), s.end(), name) != s.end();
  }
  // Compares whole lines, so "name" does not count "name|parameter|value".
  int Logged(const std::string& line) const {
    return static_cast<int>(std::count(analytics.begin(), analytics.end(), line));
  }
  // A frame runs between the request and the look-up by name, because the scene has to be loaded
  // before it can be made active.
  void Load(const char* scene, bool activate = false) {
    auto op = engine.scenes().LoadSceneAsync(scene);
    runner.Step();
    if (activate) engine.scenes().SetActiveScene(engine.scenes().GetSceneByName(scene));
  }

  // Declared before the engine, so it is destroyed after it: the recording client holds a
  // reference to this list.
  std::vector<std::string> analytics;
  Engine engine;
  Runner runner{engine};
};

}  // namespace hf::test
