// Shared set-up for the screen and loader tests: a data folder of the test's
// own, fixture scenes and configuration, an engine on the virtual clock, and
// a screen controller that records every notice it gets into one shared log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/IScreenHandlers.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {

using Log = std::vector<std::string>;

inline std::vector<std::string>& NoticeLog() {
  static std::vector<std::string> log;
  return log;
}

class RecordingScreen : public IScreenPushHandler,
                        public IScreenPopHandler,
                        public IScreenOverHandler,
                        public IScreenUnderHandler {
 public:
  void Initialize(UIScreen& context) override {
    name_ = context.gameObject().name();
    NoticeLog().push_back(name_ + " Initialize");
  }
  void OnPush() override { NoticeLog().push_back(name_ + " OnPush"); }
  void OnPop() override { NoticeLog().push_back(name_ + " OnPop"); }
  void OnOver() override { NoticeLog().push_back(name_ + " OnOver"); }
  void OnUnder() override { NoticeLog().push_back(name_ + " OnUnder"); }
  static void Describe(TypeBuilder<RecordingScreen>&) {}

 private:
  std::string name_;
};

class UiTest : public DataFolderTest {
 protected:
  void SetUp() override {
    Resources::AddSearchRoot(HF_TEST_DIR "/game/ui/fixtures");
    NoticeLog().clear();
  }
  void TearDown() override {
    Resources::ClearSearchRoots();
  }

  UIManager& Manager() { return ServiceLocator::Locate<UIManager>(); }
  /// Names of the stack from the bottom up.
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (auto& h : Manager().screens) names.push_back(h ? h->gameObject().name() : "<gone>");
    return names;
  }
  UIScreen* Screen(const char* name) {
    GameObject* o = engine.Find(name);
    return o ? o->GetComponent<UIScreen>() : nullptr;
  }
  static bool Shown(UIScreen* s) { return s && s->enabled() && s->Canvas()->enabled(); }
  /// Loads the fixture scene Stack and lets it finish.
  void LoadStack() {
    engine.scenes().LoadSceneAsync("Stack");
    runner.Step();
  }

  Engine engine;
  Runner runner{engine};
};

}  // namespace hf::test
