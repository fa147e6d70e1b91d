// ResourceLocator: the configuration assets (read-only designer data), found
// by type. The first Locate<T>() asks the engine's Resources for the asset
// named by T's simple type name (config/<SimpleName>.json) and keeps the
// answer for the rest of the engine run (in its GameContext), also when there
// was none: a missing asset is looked for once, and every later request
// returns null without asking again. Callers treat null as "not present".
// Main thread only; the map is not guarded.
#pragma once

#include <memory>
#include <typeindex>

#include "engine/assets/Resources.h"

namespace hf {

class ResourceLocator {
 public:
  /// The asset of type T, or null when the resource store has none.
  template <class T>
  static const T* Locate() {
    const void* known = nullptr;
    if (Lookup(typeid(T), known)) return static_cast<const T*>(known);
    std::shared_ptr<T> loaded = Resources::LoadConfig<T>();
    const T* asset = loaded.get();
    Store(typeid(T), std::shared_ptr<const void>(std::move(loaded)));
    return asset;
  }

 private:
  /// True when T was asked for before; `asset` is then what was found (maybe null).
  static bool Lookup(std::type_index type, const void*& asset);
  static void Store(std::type_index type, std::shared_ptr<const void> asset);
};

}  // namespace hf
