// ItemConfig<T>: a catalogue configuration asset, one list of items of one kind
// in designer order. GetItem(id) is the first item with that ID, or null.
#pragma once

#include <vector>

#include "engine/assets/TypeRegistry.h"

namespace hf {

template <class T>
class ItemConfig {
 public:
  std::vector<T> items;

  const std::vector<T>& Items() const { return items; }
  const T* GetItem(int32_t id) const {
    for (const T& item : items)
      if (item.ID() == id) return &item;
    return nullptr;
  }

  static void Describe(TypeBuilder<ItemConfig<T>>& t) { t.Field("items", &ItemConfig<T>::items); }
};

}  // namespace hf
