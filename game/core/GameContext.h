// GameContext: the game's state for one engine run. It holds the services
// (ServiceLocator), the configuration assets already looked up
// (ResourceLocator) and every run-wide value declared with PerRun<T>, and it
// is an engine system: made with the first request after an engine exists and
// destroyed with that engine, so a new engine starts the game from scratch.
//
// - Get() never returns null: it makes the context on first request and stops
//   the program with a message when there is no engine. TryGet() may return
//   null (no engine, or nothing has asked for the context yet); shutdown paths
//   use it so they bring nothing into being.
// - Its order is the highest of all systems: its phase hooks do nothing, and
//   it is destroyed before the other systems (broker, timers, thread pool),
//   which service destructors may still use. Scene objects are gone by then.
// - Services are destroyed newest first, then the run-wide values.
// Main thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "game/core/IService.h"

namespace hf {

class GameContext final : public EngineSystem {
 public:
  static constexpr int kOrder = INT_MAX;

  GameContext();
  ~GameContext() override;
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  /// The current engine's context, made on first request. Stops the program
  /// with a message when there is no engine.
  static GameContext& Get();
  /// The current engine's context, or null; makes nothing.
  static GameContext* TryGet();

  /// Different for every context made during the program (cache key).
  uint64_t serial() const { return serial_; }

  /// The service of this type, or null.
  IService* FindService(std::type_index type) const;
  /// False (and `service` dropped) when the type is already present.
  bool StoreService(std::type_index type, std::unique_ptr<IService> service);

  /// True when this asset type was looked up before; `asset` is then what was
  /// found (maybe null).
  bool FindAsset(std::type_index type, const void*& asset) const;
  void StoreAsset(std::type_index type, std::shared_ptr<const void> asset);

  /// The run-wide value for `key`, made by `make` on first request.
  void* Value(const void* key, const std::function<std::shared_ptr<void>()>& make);

 private:
  uint64_t serial_;
  std::unordered_map<std::type_index, IService*> servicesByType_;
  std::vector<std::unique_ptr<IService>> servicesInCreationOrder_;
  std::unordered_map<std::type_index, std::shared_ptr<const void>> assets_;
  std::unordered_map<const void*, std::shared_ptr<void>> values_;
};

}  // namespace hf
