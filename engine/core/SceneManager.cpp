/*
 * Queues scene loads and unloads and carries them out later in batches. A request goes into
 * pending_ and returns an AsyncOperation; ProcessPending() takes the whole queue in order, runs
 * the file loader or Unload(), fires the matching event and then completes the operation. scenes_
 * owns the scenes, so erasing an entry deletes its scene, and active_ must be moved off it first.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hf {
namespace {
// Constant-initialised, so a loader installed by another file's static
// initialiser is never overwritten by this one's.
SceneManager::FileLoader g_fileLoader = nullptr;
}  // namespace

void SceneManager::SetFileLoader(FileLoader loader) {
  g_fileLoader = loader;
}

// Runs fn at once when the operation is already done, so a caller attaching late, as to a refused
// unload, is still called.
void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (done_) {
    fn();
    return;
  }
  callbacks_.push_back(std::move(fn));
}

void AsyncOperation::Complete(bool failed) {
  done_ = true;
  failed_ = failed;
  // The list is moved out and done_ set beforehand, so a callback that calls OnCompleted() again
  // runs its function directly instead of growing the vector under this loop.
  auto callbacks = std::move(callbacks_);
  for (auto& fn : callbacks) fn();
}

SceneManager::SceneManager() : dontDestroy_(std::make_unique<Scene>("DontDestroyOnLoad", "")) {
  // This scene never goes through a load, and it is kept out of scenes_, so lookups and Single
  // loads do not reach it.
  dontDestroy_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

// "Launcher" becomes "scenes/Launcher.json"; a name with a slash keeps its folder.
std::string SceneManager::ResolvePath(std::string_view nameOrPath) {
  std::string p(nameOrPath);
  if (p.find('/') == std::string::npos) p = "scenes/" + p;
  if (p.size() < 5 || p.substr(p.size() - 5) != ".json") p += ".json";
  return p;
}

static std::string NameOfPath(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Cuts the five characters of ".json", which ResolvePath() guarantees are there.
  return file.substr(0, file.size() - 5);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath,
                                                             LoadSceneMode mode) {
  std::string path = ResolvePath(nameOrPath);
  auto scene = std::make_unique<Scene>(NameOfPath(path), path);
  Scene* raw = scene.get();
  // Listed before it is loaded, so lookups find the scene at once with isLoaded() false.
  scenes_.push_back(std::move(scene));
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({true, raw, mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view nameOrPath) {
  auto op = std::make_shared<AsyncOperation>();
  Scene* scene = GetSceneByName(nameOrPath);
  if (!scene) scene = GetSceneByPath(ResolvePath(nameOrPath));
  if (!scene || scene->unloading_) {
    HF_LOG_ERROR("Cannot unload scene \"{}\": it is not loaded", nameOrPath);
    op->Complete(true);
    return op;
  }
  // Set when asked, not when done: lookups skip the scene from now on, and a Single load leaves it
  // to its own queued entry instead of unloading it twice.
  scene->unloading_ = true;
  pending_.push_back({false, scene, LoadSceneMode::Additive, op});
  return op;
}

Scene* SceneManager::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>(std::move(name), "");
  scene->loaded_ = true;
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  if (!active_) active_ = raw;
  return raw;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name && !s->unloading_) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) const {
  for (auto& s : scenes_)
    if (s->path() == path && !s->unloading_) return s.get();
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded()) return false;
  active_ = scene;
  return true;
}

// CreateScene() makes the new scene active when none is, so later calls return the same one.
Scene& SceneManager::TargetScene() {
  if (active_) return *active_;
  return *CreateScene("Untitled");
}

void SceneManager::ProcessPending() {
  if (pending_.empty()) return;
  std::vector<Pending> batch;
  batch.swap(pending_);  // work asked for by callbacks below waits for the next frame
  for (Pending& p : batch) {
    if (!p.load) {
      Unload(p.scene);
      p.op->Complete(false);
      continue;
    }
    Scene* scene = p.scene;
    bool ok = false;
    if (g_fileLoader)
      ok = g_fileLoader(*scene);
    else
      HF_LOG_ERROR("scene {}: no scene reader is installed", scene->path());
    scene->loaded_ = true;
    if (!active_) active_ = scene;
    if (p.mode == LoadSceneMode::Single) {
      // Scenes asked for while this one was being built (by its objects'
      // Awake) are newer than it and stay; so do the rest of this batch.
      auto pendingLoad = [&](Scene* s) {
        for (const Pending& q : pending_)
          if (q.load && q.scene == s) return true;
        // Entries of this batch not yet reached are still unloaded. With Single loads A then B, A
        // spares B, and B then unloads A.
        for (const Pending& q : batch)
          if (q.load && q.scene == s && q.op != p.op && !q.scene->isLoaded()) return true;
        return false;
      };
      // Collected first because Unload() erases from scenes_, which would break a loop over it.
      std::vector<Scene*> others;
      for (auto& s : scenes_)
        if (s.get() != scene && !s->unloading_ && !pendingLoad(s.get())) others.push_back(s.get());
      for (Scene* s : others) Unload(s);
      active_ = scene;
    }
    if (!ok) {
      // The file is missing or unreadable: the scene stays, empty, so that
      // callers waiting on it go on; the error was logged by the reader.
    }
    // Listeners run before the operation's callbacks, and both see the scene loaded and active_
    // settled.
    sceneLoaded.Invoke(*scene);
    p.op->Complete(!ok);
  }
}

void SceneManager::Unload(Scene* scene) {
  Engine& engine = Engine::Get();
  // A copy, so changes to the scene's own list during destruction cannot disturb the loop.
  std::vector<GameObject*> roots = scene->rootObjects();
  for (GameObject* o : roots) engine.DestroyNow(o);
  // Copied because the erase below deletes the scene, while the event still needs its name.
  std::string name = scene->name();
  if (active_ == scene) active_ = nullptr;
  auto it =
      std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  // The earliest remaining loaded scene takes over; with none left, active_ stays null until a
  // scene is created or loaded.
  if (!active_)
    for (auto& s : scenes_)
      if (s->isLoaded() && !s->unloading_) {
        active_ = s.get();
        break;
      }
  sceneUnloaded.Invoke(name);
}

}  // namespace hf
