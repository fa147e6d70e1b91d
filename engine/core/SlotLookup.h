// FindSlot: the handle check shared by the physics worlds' slot tables. A
// handle is good when its index is in range, the slot is alive and the slot's
// generation matches; otherwise one error line names the world, the call and
// the kind of handle, and the answer is nullptr. IsLiveSlot is the same test
// without the error line.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

namespace hf {

template <class Slot, class Id>
bool IsLiveSlot(const std::vector<Slot>& slots, Id id) {
  return id.index < slots.size() && slots[id.index].alive &&
         slots[id.index].generation == id.generation;
}

// Out of line, so that the check itself stays small enough to inline at every
// call (several per body and physics step).
[[gnu::cold, gnu::noinline]] inline void ReportBadSlot(const char* world, const char* what,
                                                       const char* kind, uint32_t index,
                                                       uint32_t generation) {
  HF_LOG_ERROR("{}::{}: invalid {} handle ({}, {})", world, what, kind, index, generation);
}

template <class Slot, class Id>
Slot* FindSlot(std::vector<Slot>& slots, Id id, const char* world, const char* what,
               const char* kind) {
  if (IsLiveSlot(slots, id)) [[likely]]
    return &slots[id.index];
  ReportBadSlot(world, what, kind, id.index, id.generation);
  return nullptr;
}

}  // namespace hf
