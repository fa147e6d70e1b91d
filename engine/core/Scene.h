// Scene: a named set of root objects, loaded from assets/scenes/<name>.json or
// made empty in code. A scene exists from the moment its load is asked for;
// isLoaded() turns true when its objects have been created.
#pragma once

#include <string>
#include <vector>

namespace hf {

class GameObject;

class Scene {
 public:
  Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Path of the scene file relative to the assets folder ("scenes/Launcher.json"), empty if made
  /// in code.
  const std::string& path() const { return path_; }
  bool isLoaded() const { return loaded_; }
  /// Root objects in order (destroyed ones leave at the end of their frame).
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  /// First root object with this name, or null.
  GameObject* FindRoot(std::string_view name) const;

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);

  std::string name_;
  std::string path_;
  std::vector<GameObject*> roots_;
  bool loaded_ = false;
  bool unloading_ = false;
};

}  // namespace hf
