#include "game/ui/SceneLoader.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/rx/MessageBroker.h"
#include "game/core/ResourceLocator.h"
#include "game/core/ScreenRequests.h"
#include "game/core/ServiceLocator.h"
#include "game/ui/SceneLoaderConfig.h"
#include "game/ui/SequenceHost.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreen.h"

namespace hf {

namespace {

// Scenes of the running sequences, for the loading screen's progress.
int running = 0;
int scenesTotal = 0;
int scenesDone = 0;

// Counts a sequence as running for as long as its frame lives (also when the
// engine ends it mid-way).
struct RunningGuard {
  RunningGuard() { ++running; }
  ~RunningGuard() { --running; }
};

struct Emission {
  Observer<Unit> observer;
  bool disposed = false;
};

bool OnStack(UIManager& manager, const std::string& screenName) {
  for (const Handle<UIScreen>& h : manager.screens)
    if (h && h->gameObject().name() == screenName) return true;
  return false;
}

// The loading screen normally lives in an always-loaded scene and opens within
// the call. When its scene must load first, wait for the push, so the close at
// the end never runs before the open it should undo (which would leave the
// loading screen up for good). Bounded: a scene that loads without the screen
// ends the wait a frame later.
Sequence WaitForLoadingScreen(std::string screenName) {
  UIManager& manager = ServiceLocator::Locate<UIManager>();
  if (OnStack(manager, screenName)) co_return;
  const UIConfig* config = manager.Config();
  const UIConfig::Screen* entry = config ? config->FindScreen(screenName) : nullptr;
  if (!entry) co_return;
  std::string sceneName = entry->sceneName;
  SceneManager& scenes = Engine::Get().scenes();
  int framesLoaded = 0;
  co_await WaitUntil([&] {
    if (OnStack(manager, screenName)) return true;
    Scene* scene = scenes.GetSceneByName(sceneName);
    if (!scene) return true;
    if (scene->isLoaded()) ++framesLoaded;
    return framesLoaded > 1;
  });
}

Sequence LoadingSequence(SceneLoader::Paths load, SceneLoader::Paths unload,
                         std::optional<int> activate, std::shared_ptr<Emission> emission) {
  RunningGuard guard;
  for (const std::string& p : load) scenesTotal += p.empty() ? 0 : 1;
  for (const std::string& p : unload) scenesTotal += p.empty() ? 0 : 1;

  UIManager& manager = ServiceLocator::Locate<UIManager>();
  manager.CloseAll();
  const SceneLoaderConfig* config = ResourceLocator::Locate<SceneLoaderConfig>();
  std::string loadingScreen = config ? config->LoadingScreenName() : std::string();
  if (!config) HF_LOG_ERROR("[SceneLoader] No SceneLoaderConfig: loading without a loading screen");
  if (!loadingScreen.empty()) {
    manager.Open(loadingScreen, true);
    co_await WaitForLoadingScreen(loadingScreen);
  }

  SceneManager& scenes = Engine::Get().scenes();
  if (!unload.empty()) {
    for (const std::string& path : unload) {
      if (path.empty()) continue;
      auto op = scenes.UnloadSceneAsync(path);
      co_await WaitUntil([&op] { return op->isDone(); });
      ++scenesDone;
    }
    co_await NextFrame();
    // Like a player's device: with the active scene gone, the first loaded
    // scene (the start scene) becomes active, so "which scene is active"
    // questions keep an answer in the menus.
    if (!scenes.GetActiveScene())
      for (int i = 0; i < scenes.sceneCount(); ++i)
        if (scenes.SetActiveScene(scenes.GetSceneAt(i))) break;
  }

  for (int i = 0; i < static_cast<int>(load.size()); ++i) {
    const std::string path = load[i];
    if (path.empty()) continue;
    auto op = scenes.LoadSceneAsync(path, LoadSceneMode::Additive);
    co_await WaitUntil([&op] { return op->isDone(); });
    Scene* scene = scenes.GetSceneByPath(SceneManager::ResolvePath(path));
    if (!scene) scene = scenes.GetSceneByName(path);
    if (!scene || op->failed()) {
      // The engine has logged why; drop the empty stand-in so nothing waits on it.
      HF_LOG_ERROR("[SceneLoader] The scene '{}' could not be loaded; skipped", path);
      if (scene) scenes.UnloadSceneAsync(path);
      ++scenesDone;
      continue;
    }
    std::string name = scene->name();
    co_await WaitUntil([&scenes, &name] {
      Scene* s = scenes.GetSceneByName(name);
      return !s || s->isLoaded();
    });
    scene = scenes.GetSceneByName(name);
    if (scene && activate && *activate == i) scenes.SetActiveScene(scene);
    ++scenesDone;
  }

  if (!loadingScreen.empty()) manager.Close(loadingScreen);
  MessageBroker::Default().Publish(SceneLoader::Event::LoadingDone{});
  if (emission && !emission->disposed) {
    Observer<Unit> observer = emission->observer;
    if (observer.onNext) observer.onNext(Unit{});
    if (!emission->disposed && observer.onCompleted) observer.onCompleted();
  }
}

// What the folders below the user interface ask of it (screens to open, the
// loading state, reloads), answered from the start of the program on.
[[maybe_unused]] const bool kScreenRequestsInstalled = ScreenRequests::Install(
    [](const std::string& name, bool changeCamera) {
      ServiceLocator::Locate<UIManager>().Open(name, changeCamera);
    },
    [] { return SceneLoader::IsLoading(); },
    [](const std::string& scene, bool activateScene) {
      SceneLoader::Reload(scene, activateScene);
    });

}  // namespace

float SceneLoader::Progress() {
  if (scenesTotal == 0) return 1;
  return static_cast<float>(scenesDone) / static_cast<float>(scenesTotal);
}

bool SceneLoader::IsLoading() {
  return running > 0;
}

Observable<Unit> SceneLoader::RunAsObservable(Paths pathsToLoad, Paths pathsToUnload,
                                              std::optional<int> sceneIndexToActivate) {
  return Observable<Unit>([pathsToLoad, pathsToUnload, sceneIndexToActivate](Observer<Unit> o) {
    auto emission = std::make_shared<Emission>();
    emission->observer = std::move(o);
    SequenceHost::Start(
        LoadingSequence(pathsToLoad, pathsToUnload, sceneIndexToActivate, emission));
    return Disposable([emission] { emission->disposed = true; });
  });
}

void SceneLoader::Run(Paths pathsToLoad, Paths pathsToUnload,
                      std::optional<int> sceneIndexToActivate) {
  // No handler and no kept subscription: the sequence runs to its end anyway.
  SequenceHost::Start(LoadingSequence(std::move(pathsToLoad), std::move(pathsToUnload),
                                      sceneIndexToActivate, nullptr));
}

Observable<Unit> SceneLoader::RunAsObservable(const std::string& pathToLoad,
                                              const std::string& pathToUnload, bool activateScene) {
  return RunAsObservable(Paths{pathToLoad}, Paths{pathToUnload},
                         activateScene ? std::optional<int>(0) : std::nullopt);
}

void SceneLoader::Run(const std::string& pathToLoad, const std::string& pathToUnload,
                      bool activateScene) {
  Run(Paths{pathToLoad}, Paths{pathToUnload}, activateScene ? std::optional<int>(0) : std::nullopt);
}

Observable<Unit> SceneLoader::ReloadAsObservable(const std::string& pathToReload,
                                                 bool activateScene) {
  return RunAsObservable(pathToReload, pathToReload, activateScene);
}

void SceneLoader::Reload(const std::string& pathToReload, bool activateScene) {
  Run(pathToReload, pathToReload, activateScene);
}

}  // namespace hf
