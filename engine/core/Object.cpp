#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace hf {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
    // The free list never holds more than the slots: room for all of them
    // now keeps a later destruction from allocating.
    t.free.reserve(t.slots.capacity());
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[id_.index];
  assert(s.object == this);
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
  SlotTable& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace hf
