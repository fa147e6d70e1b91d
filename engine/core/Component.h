// Component: a piece of behaviour or data on a GameObject. Subclasses override
// the lifecycle hooks they need; the engine calls them on the main thread in
// the order written down in engine/core/Engine.h:
//   Awake      once, when the component exists and its object is first active
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, at the start of the first frame after it was enabled,
//              before its first FixedUpdate or Update
//   FixedUpdate every physics step; Update every frame; LateUpdate after Update
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when the object or component is destroyed (end of frame)
// Physics notices (OnCollisionEnter, OnTriggerEnter) arrive after a physics
// step, on the components of the collider's object and of its body's object.
// Anything registered with AddCleanup (subscriptions, sequences) ends when the
// component is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"

namespace hf {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy: the state in which hooks run.
  bool isActiveAndEnabled() const { return live_; }

  /// Runs `fn` when this component is destroyed (before OnDestroy returns to the engine).
  uint64_t AddCleanup(std::function<void()> fn) { return cleanup_.Add(std::move(fn)); }
  void RemoveCleanup(uint64_t id) { cleanup_.Remove(id); }
  /// Runs `fn` each time the component stops being active and enabled.
  uint64_t AddDisableListener(std::function<void()> fn) { return disabled_.Add(std::move(fn)); }
  void RemoveDisableListener(uint64_t id) { disabled_.Remove(id); }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  void RefreshLive();  // calls OnEnable/OnDisable on a change of live_

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool startPending_ = false;
  CallbackList<> cleanup_;
  CallbackList<> disabled_;
};

}  // namespace hf
