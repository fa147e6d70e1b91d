#include "game/ui/UIManager.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Fail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "game/core/ResourceLocator.h"
#include "game/ui/IScreenHandlers.h"
#include "game/ui/SequenceHost.h"
#include "game/ui/UIScreen.h"

namespace hf {

namespace {

// Hides every screen on the root objects of a freshly loaded scene, so only
// the screen that was asked for shows once it is pushed.
void HideScreensOf(Scene& scene) {
  for (GameObject* root : scene.rootObjects()) {
    UIScreen* screen = root->GetComponent<UIScreen>();
    if (!screen) continue;
    if (ui::Canvas* canvas = screen->Canvas()) canvas->SetEnabled(false);
    screen->SetEnabled(false);
  }
}

// Where a scene preparation hands its scene; `disposed` stops a delivery
// that nobody waits for any more.
struct Delivery {
  std::function<void(Scene*)> onReady;
  std::function<void()> onDone;
  bool disposed = false;
};

// Scene preparation: load the scene unless the engine has it, wait until it
// reports loaded, then hand it over. A scene the engine fails to load ends the
// wait with nothing delivered, so an open never waits for ever.
Sequence PrepareScene(std::string sceneName, std::shared_ptr<Delivery> delivery) {
  SceneManager& scenes = Engine::Get().scenes();
  if (!scenes.GetSceneByName(sceneName)) {
    auto op = scenes.LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    // Hide in the completion itself, before any of the new objects gets a
    // Start or Update: screens of a fresh scene never run a frame as shown.
    // Weak: the operation keeps its callbacks, so a strong capture would keep
    // itself alive when the engine ends before the load is carried out.
    op->OnCompleted([weak = std::weak_ptr<AsyncOperation>(op), sceneName] {
      auto done = weak.lock();
      if (!done || done->failed()) return;
      if (Scene* scene = Engine::Get().scenes().GetSceneByName(sceneName)) HideScreensOf(*scene);
    });
    co_await WaitUntil([&op] { return op->isDone(); });
    if (op->failed()) {
      HF_LOG_ERROR("[UIManager] The scene '{}' could not be loaded", sceneName);
      co_return;
    }
  }
  // The scene may still be loading for an earlier open, or be unloaded while waiting.
  bool gone = false;
  co_await WaitUntil([&scenes, &sceneName, &gone] {
    Scene* scene = scenes.GetSceneByName(sceneName);
    gone = scene == nullptr;
    return gone || scene->isLoaded();
  });
  if (gone) {
    HF_LOG_ERROR("[UIManager] The scene '{}' was unloaded before its screen could open", sceneName);
    co_return;
  }
  if (delivery->disposed) co_return;
  Scene* scene = scenes.GetSceneByName(sceneName);
  if (delivery->onReady) delivery->onReady(scene);
  if (!delivery->disposed && delivery->onDone) delivery->onDone();
}

void StartPreparation(const std::string& sceneName, std::shared_ptr<Delivery> delivery) {
  SequenceHost::Start(PrepareScene(sceneName, std::move(delivery)));
}

UIScreen* FindActiveScreen(const std::string& screenName) {
  for (GameObject* object : Engine::Get().objects()) {
    if (!object || object->IsDestroying() || !object->activeInHierarchy()) continue;
    if (object->name() != screenName) continue;
    if (UIScreen* screen = object->GetComponent<UIScreen>()) return screen;
  }
  return nullptr;
}

// The screen once its scene is ready; a config that names a screen its scene
// does not hold (a stale bake) logs and yields nothing, so the stack stays as it is.
UIScreen* FindReadyScreen(const std::string& sceneName, const std::string& screenName) {
  UIScreen* screen = FindActiveScreen(screenName);
  if (!screen)
    HF_LOG_ERROR("[UIManager] The scene '{}' holds no active screen '{}'", sceneName, screenName);
  return screen;
}

}  // namespace

const UIConfig* UIManager::Config() {
  if (!config_) config_ = ResourceLocator::Locate<UIConfig>();
  return config_;
}

UIScreen* UIManager::TopScreen() const {
  return screens.empty() ? nullptr : screens.back().Get();
}

UIScreen* UIManager::PreviousScreen() const {
  return screens.size() < 2 ? nullptr : screens[screens.size() - 2].Get();
}

Observable<Scene*> UIManager::LoadScene(const std::string& sceneName) {
  return Observable<Scene*>([sceneName](Observer<Scene*> observer) {
    auto delivery = std::make_shared<Delivery>();
    delivery->onReady = [next = observer.onNext](Scene* scene) { next(scene); };
    delivery->onDone = observer.onCompleted;
    StartPreparation(sceneName, delivery);
    return Disposable([delivery] { delivery->disposed = true; });
  });
}

Observable<UIScreen*> UIManager::LoadScreen(const std::string& screenName) {
  const UIConfig* config = Config();
  const UIConfig::Screen* entry = config ? config->FindScreen(screenName) : nullptr;
  if (!entry) return Observable<UIScreen*>::Completed();
  std::string sceneName = entry->sceneName;
  return Observable<UIScreen*>([sceneName, screenName](Observer<UIScreen*> observer) {
    auto delivery = std::make_shared<Delivery>();
    delivery->onReady = [next = observer.onNext, screenName, sceneName](Scene*) {
      if (UIScreen* screen = FindReadyScreen(sceneName, screenName)) next(screen);
    };
    delivery->onDone = observer.onCompleted;
    StartPreparation(sceneName, delivery);
    return Disposable([delivery] { delivery->disposed = true; });
  });
}

void UIManager::Open(const std::string& screenName, bool changeCamera) {
  const UIConfig* config = Config();
  HF_FAIL_IF(!config || !config->FindScreen(screenName),
             "<color=red>[UIManager] Unable to find '{}' in UIConfig. Do you need to re-bake "
             "UIConfig?</color>",
             screenName);
  // Nobody keeps a subscription for an open: the preparation itself carries
  // the push and runs to its end.
  auto delivery = std::make_shared<Delivery>();
  std::string sceneName = config->FindScreen(screenName)->sceneName;
  delivery->onReady = [this, sceneName, screenName, changeCamera](Scene*) {
    if (UIScreen* screen = FindReadyScreen(sceneName, screenName)) Push(*screen, changeCamera);
  };
  StartPreparation(sceneName, delivery);
}

void UIManager::Push(UIScreen& screen, bool changeCamera) {
  auto it = std::find_if(screens.begin(), screens.end(),
                         [&](const Handle<UIScreen>& h) { return h.Get() == &screen; });
  if (it != screens.end()) screens.erase(it);
  screens.emplace_back(&screen);
  screen.SetEnabled(true);
  ui::Canvas* canvas = screen.Canvas();
  if (canvas) {
    canvas->SetEnabled(true);
    if (changeCamera) canvas->renderCamera = Camera::main();
  }
  // In a window, one line per opened screen: the log then tells which screens
  // a player saw, and tools that drive the real window wait on it. Headless
  // runs (tests, the shot simulator's thousands of levels) stay quiet.
  if (RenderSystem* render = Engine::Get().GetSystem<RenderSystem>(); render && render->window())
    HF_LOG_MESSAGE("[UIManager] Opened {}", screen.gameObject().name());
  Handle<UIScreen> pushed(&screen);
  screen.DispatchPush();
  if (pushed) pushed->DispatchOver();
  if (pushed) pushed->SetChildCanvasesEnabled(true);
  UpdateSortingOrders();
  if (UIScreen* previous = PreviousScreen()) previous->DispatchUnder();
}

void UIManager::Close(int32_t screenIndex) {
  if (screenIndex < 0 || screenIndex >= static_cast<int32_t>(screens.size())) return;
  Handle<UIScreen> closed = screens[screenIndex];
  screens.erase(screens.begin() + screenIndex);
  if (UIScreen* screen = closed.Get()) {
    screen->SetEnabled(false);
    if (ui::Canvas* canvas = screen->Canvas()) canvas->SetEnabled(false);
    screen->DispatchPop();
    if (closed) closed->SetChildCanvasesEnabled(false);
  }
  UpdateSortingOrders();
  if (UIScreen* top = TopScreen()) top->DispatchOver();
}

void UIManager::Close(const std::string& screenName) {
  for (int32_t i = static_cast<int32_t>(screens.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int32_t>(screens.size())) continue;
    UIScreen* screen = screens[i].Get();
    if (!screen) {
      HF_LOG_WARNING("[UIManager] null screen found! This should not happen. Cleaning up.");
      screens.erase(screens.begin() + i);
      continue;
    }
    if (screen->gameObject().name() == screenName) {
      Close(i);
      return;
    }
  }
}

void UIManager::CloseAll() {
  for (int32_t i = static_cast<int32_t>(screens.size()) - 1; i >= 0; --i) Close(i);
}

void UIManager::Back() {
  Close(static_cast<int32_t>(screens.size()) - 1);
}

void UIManager::DebugTestOpen() {
  Open(debugScreenName, true);
}

void UIManager::DebugTestClose() {
  Close(debugScreenName);
}

void UIManager::UpdateSortingOrders() {
  // Dropping the destroyed entries first keeps every order equal to the index
  // the screen ends up at.
  std::erase_if(screens, [](const Handle<UIScreen>& h) { return !h; });
  for (int32_t i = static_cast<int32_t>(screens.size()) - 1; i >= 0; --i) {
    UIScreen* screen = screens[i].Get();
    ui::Canvas* canvas = screen->Canvas();
    if (!canvas) continue;
    auto* sortOverride = dynamic_cast<IScreenSortOrderOverride*>(screen->screen.get());
    canvas->sortingOrder = sortOverride ? sortOverride->SortOrderOverride() : i;
  }
}

}  // namespace hf
