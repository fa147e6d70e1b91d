/*
 * Builds objects, hangs components on them and carries the active state down the transform tree. A
 * new object is handed to the Engine, which owns it, and is then listed as a root of its scene.
 * Activation flows from SetActive through RefreshActive to each component's RefreshLive, then on
 * to the children; Wake does the same for components attached with wake off. Destroy only queues
 * on the Engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace hf {
namespace {

// Calls fn on each child the object has now: a callback may re-parent
// children during the walk, so it walks a copy. Most objects have a few
// children, and their copy stays on the stack (switching a panel on or off
// in play then does not allocate).
template <class Fn>
void ForEachChildNow(const Transform& transform, Fn fn) {
  const std::vector<Transform*>& children = transform.children();
  constexpr size_t kOnStack = 32;
  // Exactly 32 children still fit in the array; 33 take the heap copy.
  if (children.size() <= kOnStack) {
    std::array<Transform*, kOnStack> copy;
    std::copy(children.begin(), children.end(), copy.begin());
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) fn(*copy[i]);
  } else {
    const std::vector<Transform*> copy = children;
    for (Transform* child : copy) fn(*child);
  }
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  Engine& engine = Engine::Get();
  auto* object = new GameObject(std::move(name));
  engine.Register(object);
  Scene* target = scene ? scene : &engine.scenes().TargetScene();
  object->scene_ = target;
  target->AddRoot(object);
  return object;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* parent = transform_.parent();
  // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
  // because false && true stays false and RefreshActive returns early.
  RefreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // The children depend only on this result and their own flags, so when it is unchanged the whole
  // subtree can be skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Walked by index, because an OnEnable may attach a component and grow the vector, which would
  // invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
  ForEachChildNow(transform_,
                  [&](Transform& child) { child.gameObject().RefreshActive(activeInHierarchy_); });
}

void GameObject::SetLayer(int layer) {
  HF_FAIL_IF(layer < 0 || layer > 31, "Layer {} of object \"{}\" is outside 0-31; kept {}", layer,
             name_, layer_);
  layer_ = layer;
  ++transform_.changeCount_;  // systems that cache the layer (physics) look at this
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool wake) {
  Component* raw = component.get();
  // The owner is set before Register and RefreshLive see the component. raw stays valid later,
  // since growth of the vector moves only the unique_ptrs.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  Engine::Get().Register(raw);
  if (wake) raw->RefreshLive();
  return raw;
}

void GameObject::Wake() {
  if (!activeInHierarchy_) return;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
  ForEachChildNow(transform_, [](Transform& child) { child.gameObject().Wake(); });
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  // Changes only the scene pointers; the root lists are left to the caller, as in
  // DontDestroyOnLoad.
  for (Transform* child : transform_.children()) child->gameObject().SetScene(scene);
}

void GameObject::DontDestroyOnLoad() {
  HF_WARN_IF(transform_.parent(),
             "DontDestroyOnLoad works on root objects only; \"{}\" has a parent", name_);
  Scene& keep = Engine::Get().scenes().dontDestroyOnLoadScene();
  if (scene_ == &keep) return;
  // Must come before SetScene, which overwrites the pointer to the old scene.
  if (scene_) scene_->RemoveRoot(this);
  SetScene(&keep);
  keep.AddRoot(this);
}

void Destroy(GameObject* object) {
  if (!object || object->IsDestroying()) return;
  Engine::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
  if (!component || component->IsDestroying()) return;
  Engine::Get().QueueDestroy(component);
}

}  // namespace hf
