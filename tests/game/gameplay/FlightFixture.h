// Test helpers for launch and flight: a data folder and settings store of the
// test's own, the fixture scenes under tests/game/gameplay/fixtures, an
// engine on the virtual clock (60 frames a second) with a 1280x720 virtual
// screen, scripted pointer input and a recorder of game events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Observable.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameRandom.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/DragInputArea.h"
#include "game/gameplay/Ragdoll.h"
#include "game/player/Player.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {

/// Counts (and keeps) the events of one type published while it lives.
template <class E>
class Recorder {
 public:
  Recorder() {
    sub_ = MessageBroker::Default().Receive<E>().Subscribe(
        [this](const E& e) { events.push_back(e); });
  }
  ~Recorder() { sub_.Dispose(); }
  size_t count() const { return events.size(); }
  std::vector<E> events;

 private:
  Disposable sub_;
};

class FlightTest : public DataFolderTest {
 protected:
  static constexpr float kW = 1280, kH = 720;

  void SetUp() override {
    SettingsStore::Reopen();
    Resources::AddSearchRoot(HF_TEST_DIR "/game/gameplay/fixtures");
    GameRandom::Seed(1);
    engine_ = std::make_unique<Engine>();
    input_ = &engine_->GetOrCreateSystem<InputSystem>();
    input_->SetScreenSize(int(kW), int(kH));
    runner_ = std::make_unique<Runner>(*engine_);
  }
  void TearDown() override {
    if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
    runner_.reset();
    engine_.reset();
    Resources::ClearSearchRoots();
  }

  /// Loads a scene and runs until every object has started.
  void Load(const std::string& scene) {
    auto op = engine_->scenes().LoadSceneAsync(scene, LoadSceneMode::Single);
    runner_->RunFrames(2);
    ASSERT_FALSE(op->failed()) << scene;
  }
  Ragdoll& TheRagdoll() {
    Ragdoll* r = Ragdoll::Find();
    EXPECT_NE(r, nullptr);
    return *r;
  }
  /// Plays a script starting now.
  void Play(std::shared_ptr<ScriptedInput> script) { input_->Play(std::move(script)); }
  /// Presses at the ragdoll's anchor, moves by `drag` over `seconds`, releases.
  void DragFromAnchor(Vec2 drag, double seconds = 0.25) {
    Vec3 a = TheRagdoll().AnchorPoint();
    auto s = std::make_shared<ScriptedInput>();
    s->Drag(0, {a.x, a.y}, Vec2{a.x, a.y} + drag, seconds);
    Play(s);
  }
  /// Runs until the ragdoll is launched (at most two seconds).
  bool RunUntilLaunched() {
    return runner_->RunUntil([&] { return Ragdoll::Find() && Ragdoll::Find()->hasLaunched; }, 120);
  }
  void RunSeconds(double s) { runner_->RunSeconds(s); }
  void RunFrames(int n) { runner_->RunFrames(n); }
  bool RunUntil(const std::function<bool()>& p, int maxFrames = 1200) {
    return runner_->RunUntil(p, maxFrames);
  }
  /// A ragdoll from the template with an input area driving it, and nothing
  /// else: no platform, no camera (its aiming anchor is the screen's centre).
  Ragdoll& LoneRagdoll(Vec3 at) {
    GameObject* go = InstantiateTemplate("Ragdoll");
    go->transform().SetPosition(at);
    GameObject::Create("Input")->AddComponent<DragInputArea>()->ragdoll =
        go->GetComponent<Ragdoll>();
    RunFrames(2);
    return *go->GetComponent<Ragdoll>();
  }
  static GameObject* Child(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }

  std::unique_ptr<Engine> engine_;
  InputSystem* input_ = nullptr;
  std::unique_ptr<Runner> runner_;
};

}  // namespace hf::test
