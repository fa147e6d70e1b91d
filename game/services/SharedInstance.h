// Helpers for scene components of which one instance is shared at a time
// (the service managers). The instance is a Handle, so a destroyed one reads
// as absent and the next request finds or makes another.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

/// The shared instance; else the first active one in the loaded scenes; else a new object
/// called `objectName` carrying a new T.
template <class T>
T* FindOrCreateInstance(Handle<T>& instance, const char* objectName) {
  if (instance && !instance->IsDestroying()) return instance.Get();
  if (T* found = Engine::Get().FindObjectOfType<T>()) {
    instance = found;
    return found;
  }
  T* made = GameObject::Create(objectName)->AddComponent<T>();
  instance = made;
  return made;
}

/// The creation step: `self` becomes the shared instance when there is none; a second one
/// destroys its own object (at the end of the frame) and returns false.
template <class T>
bool ClaimInstance(Handle<T>& instance, T* self) {
  if (instance && instance.Get() != self && !instance->IsDestroying()) {
    Destroy(&self->gameObject());
    return false;
  }
  instance = self;
  return true;
}

}  // namespace hf
