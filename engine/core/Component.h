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
#include <type_traits>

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

  /// The per-step and per-frame hooks (FixedUpdate, Update, LateUpdate) a
  /// component of type T overrides, as bits of Phase. A hook T may not
  /// expose (private, overloaded) counts as overridden.
  enum Phase : uint8_t { kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4, kAllPhases = 7 };
  template <class T>
  static constexpr uint8_t PhasesOf() {
    uint8_t phases = kAllPhases;
    if constexpr (requires { &T::FixedUpdate; })
      if (Inherits(&T::FixedUpdate)) phases &= ~kFixedPhase;
    if constexpr (requires { &T::Update; })
      if (Inherits(&T::Update)) phases &= ~kUpdatePhase;
    if constexpr (requires { &T::LateUpdate; })
      if (Inherits(&T::LateUpdate)) phases &= ~kLatePhase;
    return phases;
  }
  /// Marks a newly made component of type T with its hooks, so that the
  /// engine's loops pass over it in the phases it leaves empty. Made by
  /// GameObject::AddComponent and the type registry; a component made any
  /// other way is visited in every phase.
  template <class T>
  static void NotePhases(T& component) {
    component.phases_ = PhasesOf<T>();
  }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  void RefreshLive();  // calls OnEnable/OnDisable on a change of live_
  // The hook is Component's own empty one when naming it through T finds it
  // declared in Component (the type of &T::Update names the declaring class).
  template <class Hook>
  static constexpr bool Inherits(Hook) {
    return std::is_same_v<Hook, void (Component::*)()>;
  }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool startPending_ = false;
  uint8_t phases_ = kAllPhases;  // hooks worth calling each step or frame
  uint32_t phaseSlots_[3] = {};  // where each phase list of the engine holds it
  CallbackList<> cleanup_;
  CallbackList<> disabled_;
};

}  // namespace hf
