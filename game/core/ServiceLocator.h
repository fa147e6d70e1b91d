// ServiceLocator: one process-wide instance per service type, created on the
// first Locate<T>() and kept for the whole run (scene changes included).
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
  template <class T>
  static T& Locate() {
    static_assert(std::is_base_of_v<IService, T>, "ServiceLocator holds IService types only");
    static_assert(std::is_default_constructible_v<T>,
                  "a service needs a constructor without arguments");
    if (IService* existing = Lookup(typeid(T))) return static_cast<T&>(*existing);
    auto created = std::make_unique<T>();
    T& service = *created;
    bool stored = Store(typeid(T), std::move(created));
    assert(stored && "a service's constructor located its own type");
    (void)stored;
    if constexpr (std::is_base_of_v<IInitializableService, T>)
      static_cast<IInitializableService&>(service).Initialize();
    return service;
  }

  /// The instance of T if one was created, else null; creates nothing. For
  /// shutdown paths that must not bring a service into being (saving on quit).
  template <class T>
  static T* Find() {
    return static_cast<T*>(Lookup(typeid(T)));
  }

  /// Test-only: destroys every service, newest first, so the next Locate builds
  /// fresh ones. The game never calls it (services live for the whole run).
  static void ResetForTests();

 private:
  static IService* Lookup(std::type_index type);
  /// False (and `service` dropped) when the type is already present.
  static bool Store(std::type_index type, std::unique_ptr<IService> service);
};

}  // namespace hf
