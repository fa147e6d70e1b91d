// Handle<T>: a kept reference to a GameObject or a component. It tests absent
// (null) once its object has been destroyed, so game code never reaches a
// dangling pointer. Cheap to copy (two integers); resolving is one table look-up.
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace hf {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  /// The object, or null when it is absent (never set, or destroyed).
  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace hf
