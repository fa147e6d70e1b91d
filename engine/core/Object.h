// Base of everything that lives in a scene (game objects and components).
// Every Object owns a slot in a process-wide table; a slot's generation
// changes when its object is destroyed, so a Handle taken earlier tests
// absent instead of dangling. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace hf {

/// Slot index and generation of a live object; {0, 0} is never live.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return id_; }
  /// True once Destroy() was asked for; the object is still usable until the frame ends.
  bool IsDestroying() const { return destroying_; }

  /// The live object in a slot, or null when it was destroyed or never existed.
  static Object* Resolve(ObjectId id);

 protected:
  Object();
  void MarkDestroying() { destroying_ = true; }

 private:
  friend class Engine;
  ObjectId id_;
  uint32_t engineSlot_ = 0;  // where the engine's object or component list holds it
  bool destroying_ = false;
};

}  // namespace hf
