// Singleton<T>: base of a scene component of which one instance is registered
// at a time (T derives from Singleton<T>).
//
// - Get(): the registered T while it is present; otherwise the first active T
//   in the loaded scenes, registered; otherwise a new object named T's simple
//   type name with a new T on it. Never null; Instance() is the same as a
//   pointer.
// - When a T wakes (Awake) and another registered T is present, it destroys
//   its whole object (at the end of the frame) and does nothing else;
//   otherwise it registers itself and then runs the derived kind's own set-up,
//   SingletonAwake(). Derived kinds override SingletonAwake, not Awake.
// - The registration is never cleared: a destroyed instance tests absent
//   (Handle), so the object of the next loaded level registers in its turn.
// Main thread only.
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

template <class T>
class Singleton : public Component {
 public:
  static T& Get() {
    if (T* registered = instance_.Get()) return *registered;
    T* found = Engine::Get().FindObjectOfType<T>();
    if (!found) found = GameObject::Create(TypeRegistry::SimpleName(typeid(T)))->AddComponent<T>();
    instance_ = found;
    return *found;
  }
  static T* Instance() { return &Get(); }

  /// Test-only: forgets the registration (a new Engine starts a fresh world).
  static void ResetForTests() { instance_ = nullptr; }

  void Awake() final {
    T* self = static_cast<T*>(this);
    if (T* registered = instance_.Get(); registered && registered != self) {
      Destroy(&gameObject());
      return;
    }
    instance_ = self;
    SingletonAwake();
  }

 protected:
  Singleton() = default;
  /// The derived kind's own creation step; runs only for the registered instance.
  virtual void SingletonAwake() {}

 private:
  static inline Handle<T> instance_;
};

}  // namespace hf
