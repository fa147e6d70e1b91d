// The shipped shop screen in a small world: a data folder of the test's own
// that outlives a restart (the player's save and the sandbox store's state
// stay, as they do when the program dies and starts again), the game's own
// wiring (the service links, the player record), analytics recorded as text
// lines, and helpers to find, press and read the shop's objects by path.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBroker.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/SandboxStoreClient.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/level/FastForwardConfig.h"
#include "game/player/Player.h"
#include "game/services/Purchaser.h"
#include "game/services/ServiceLinks.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "game/ui/shop/UIShop.h"
#include "game/ui/shop/UIShopBundlePopup.h"
#include "tests/engine/storage/StorageFixture.h"
#include "tests/game/support/GameWorld.h"
#include "tests/game/support/ObjectPath.h"

namespace hf::test {

class ShopTest : public DataFolderTest {
 protected:
  static constexpr const char* kPanel = "UIShop/Panel";

  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  /// The program ends (its owed save written, as on quit) and starts again on the same data.
  void Restart() {
    Stop();
    Start();
  }
  /// The program dies and starts again: nothing more is written, not even a save still owed.
  void Kill() {
    Die();
    Start();
  }
  /// The program dies: nothing more is written, not even a save still owed.
  void Die() {
    if (Player* player = ServiceLocator::Find<Player>()) player->SetAutoSaveEnabled(false);
    runner_.reset();
    engine_.reset();
  }

  Player& ThePlayer() { return ServiceLocator::Locate<Player>(); }
  UIManager& Manager() { return ServiceLocator::Locate<UIManager>(); }
  Runner& Run() { return *runner_; }
  SandboxStoreClient& Store() { return *PlatformServices::Get().Sandbox<SandboxStoreClient>(); }

  /// Opens the shop and lets its first frames pass (the category request is read a frame later).
  void OpenShop() {
    Manager().Open("UIShop", false);
    Run().RunFrames(3);
  }
  /// Opens the shop and waits for the store, which connects once the player
  /// has seen tutorials 0 and 1.
  void OpenShopWithStore() {
    ServiceLocator::Locate<Player>().SetTutorialSeen(0);
    ServiceLocator::Locate<Player>().SetTutorialSeen(1);
    OpenShop();
    ASSERT_TRUE(
        Run().RunUntil([] { return Purchaser::Get().InitializationDone().Value(); }, 200));
    Run().RunFrames(1);
  }

  GameObject* Find(const std::string& path) { return FindByPath(*engine_, path); }
  template <class C>
  C* Get(const std::string& path) {
    GameObject* o = Find(path);
    return o ? o->GetComponent<C>() : nullptr;
  }
  bool Shown(const std::string& path) {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  /// A press as the pointer gives it: nothing while the button is off. Then one frame.
  void Press(const std::string& path) {
    ui::Button* b = Get<ui::Button>(path);
    ASSERT_NE(b, nullptr) << path;
    if (b->IsInteractable()) b->Click();
    Run().RunFrames(1);
  }
  std::string TextOf(const std::string& path) {
    ui::Text* t = Get<ui::Text>(path);
    return t ? t->text : "<no text>";
  }
  std::string Entry(const std::string& category, const std::string& name) {
    return std::string(kPanel) + "/" + category + "/Scroll/Content/" + name;
  }
  int Logged(const std::string& line) const {
    return static_cast<int>(std::count(analytics_.begin(), analytics_.end(), line));
  }
  std::vector<std::string>& Analytics() { return analytics_; }

  void Start() {
    SettingsStore::Reopen();
    engine_ = std::make_unique<Engine>();
    runner_ = std::make_unique<Runner>(*engine_);
    PlatformServices::Get().Install(std::make_unique<RecordingAnalytics>(analytics_));
    game::InitializeGame();
    game::StartGame();
    engine_->scenes().LoadSceneAsync("ShopScreens");
    runner_->Step();
  }

 private:
  void Stop() {
    if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
    runner_.reset();
    engine_.reset();
  }

  std::vector<std::string> analytics_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Runner> runner_;
};

}  // namespace hf::test
