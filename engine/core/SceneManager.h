// SceneManager: loads and unloads scenes asynchronously. A load or unload
// asked for in frame N is carried out at the start of frame N+1 (before any
// Start call of that frame), and its AsyncOperation completes then; its
// completion callbacks run in that frame, in the order they were added.
// Loads are additive unless Single is asked for, which unloads every other
// scene (but the one that holds objects kept across loads) once the new one
// is loaded. The first scene loaded becomes the active scene; objects made in
// code go into the active scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Scene.h"

namespace hf {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  /// True when the operation finished without doing its work (missing or broken file).
  bool failed() const { return failed_; }
  /// 0 while waiting, 1 when done.
  float progress() const { return done_ ? 1.0f : 0.0f; }
  /// Runs `fn` when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> fn);

 private:
  friend class SceneManager;
  void Complete(bool failed);
  bool done_ = false;
  bool failed_ = false;
  std::vector<std::function<void()>> callbacks_;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  /// Loads assets/scenes/<name>.json (a name or a path relative to assets/).
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                 LoadSceneMode mode = LoadSceneMode::Additive);
  /// Destroys the scene's objects at the start of the next frame and forgets the scene.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view nameOrPath);
  /// An empty scene made in code, loaded at once.
  Scene* CreateScene(std::string name);

  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByPath(std::string_view path) const;
  Scene* GetActiveScene() const { return active_; }
  /// The active scene's name, empty when no scene is active.
  std::string ActiveSceneName() const { return active_ ? active_->name() : std::string(); }
  bool SetActiveScene(Scene* scene);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const { return scenes_[index].get(); }
  /// The scene that holds objects kept across scene loads.
  Scene& dontDestroyOnLoadScene() { return *dontDestroy_; }
  /// The scene new objects go into: the active scene, else a default one.
  Scene& TargetScene();

  /// Notices after a scene's objects exist, and after a scene is gone.
  CallbackList<Scene&> sceneLoaded;
  CallbackList<const std::string&> sceneUnloaded;

  /// Carries out what was asked for in earlier frames; called by the engine.
  void ProcessPending();

  /// Path relative to assets/ for a scene name or path ("Launcher" -> "scenes/Launcher.json").
  static std::string ResolvePath(std::string_view nameOrPath);

  /// Builds a scene's objects from its file; false for a missing or broken
  /// file. The scene reader (engine/assets/SceneFile) installs itself here
  /// when the engine library loads, so this module does not depend on it.
  using FileLoader = bool (*)(Scene& scene);
  static void SetFileLoader(FileLoader loader);

 private:
  struct Pending {
    bool load;
    Scene* scene;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
  };
  void Unload(Scene* scene);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroy_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
};

}  // namespace hf
