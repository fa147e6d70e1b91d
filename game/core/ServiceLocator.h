// ServiceLocator: one instance per service type, created on the first
// Locate<T>() and kept for the whole engine run (scene changes included); the
// instances belong to the GameContext, so a new engine builds new ones.
//
// - The instance is stored before IInitializableService::Initialize() runs,
//   so Locate calls made from inside Initialize() (for the same type or any
//   other) are safe and return the one instance, possibly not yet initialised.
// - A constructor must not locate its own type (that would build a second one;
//   it is caught by an assertion).
// - Services that subscribe to game events in their constructor hear them
//   from their first request on, not before.
// Main thread only; the map is not guarded.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "game/core/IInitializableService.h"
#include "game/core/IService.h"

namespace hf {

class ServiceLocator {
 public:
  /// The one instance of T, created (and initialised) on the first call.
  /// Never null; needs an engine (stops with a message without one).
  template <class T>
  static T& Locate() {
    static_assert(std::is_base_of_v<IService, T>, "ServiceLocator holds IService types only");
    static_assert(std::is_default_constructible_v<T>,
                  "a service needs a constructor without arguments");
    if (IService* existing = Lookup(typeid(T), true)) return static_cast<T&>(*existing);
    auto created = std::make_unique<T>();
    T& service = *created;
    bool stored = Store(typeid(T), std::move(created));
    assert(stored && "a service's constructor located its own type");
    (void)stored;
    if constexpr (std::is_base_of_v<IInitializableService, T>)
      static_cast<IInitializableService&>(service).Initialize();
    return service;
  }

  /// The instance of T if one was created in this engine run, else null (also
  /// without an engine); creates nothing. For shutdown paths that must not
  /// bring a service into being (saving on quit).
  template <class T>
  static T* Find() {
    return static_cast<T*>(Lookup(typeid(T), false));
  }

 private:
  /// Null when absent; `make` asks the engine's GameContext into being.
  static IService* Lookup(std::type_index type, bool make);
  /// False (and `service` dropped) when the type is already present.
  static bool Store(std::type_index type, std::unique_ptr<IService> service);
};

}  // namespace hf
