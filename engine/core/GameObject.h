// GameObject: a named node of a scene with a Transform, an active flag, a
// physics/render layer (0-31) and a list of components. Created with
// GameObject::Create (into the active scene) or by loading a scene or a
// template; destroyed with Destroy(), which takes effect at the end of the
// frame: until then the object works as before, afterwards every Handle to it
// or its components tests absent.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace hf {

class Scene;

class GameObject final : public Object {
 public:
  /// A new, active, empty object at the root of the active scene (or of `scene`).
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object and its children (components get OnEnable/OnDisable).
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer);

  /// Adds a component of type T; Awake and OnEnable run at once when the object is active.
  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    Component::NotePhases(*raw);
    Attach(std::move(c));
    return raw;
  }
  /// Adds an already constructed component (used by the scene loader).
  Component* Attach(std::unique_ptr<Component> component, bool wake = true);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// First T on this object or below it, depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  /// First T on this object or above it.
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Runs Awake/OnEnable of components attached without waking (scene loading), top down.
  void Wake();

  /// Keeps the object (a root object) alive across scene loads.
  void DontDestroyOnLoad();

  /// Runs `fn` when this object is destroyed.
  uint64_t AddDestroyListener(std::function<void()> fn) { return destroyed_.Add(std::move(fn)); }
  void RemoveDestroyListener(uint64_t id) { destroyed_.Remove(id); }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class Component;
  explicit GameObject(std::string name);
  void RefreshActive(bool parentActive);  // recomputes activeInHierarchy down the tree
  void SetScene(Scene* scene);            // this object and its children

  std::string name_;
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  CallbackList<> destroyed_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

/// Marks an object (with its children) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) {
  Destroy(&object);
}

}  // namespace hf
