/*
 * Owns the services, looked-up assets and shared values of one engine run. The constructor
 * publishes the context through g_current, which Get and TryGet read, and the destructor withdraws
 * it last, so service destructors can still reach it.
 */
#include "game/core/GameContext.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/core/Engine.h"

namespace hf {
namespace {
// Never reset, so a cached serial cannot match a later context, even one at the same address.
uint64_t g_lastSerial = 0;
GameContext* g_current = nullptr;
}  // namespace

GameContext::GameContext() : serial_(++g_lastSerial) {
  g_current = this;
}

GameContext::~GameContext() {
  // A destructor may locate another service; take the list first so that
  // doing so builds a fresh entry instead of touching one being destroyed
  // (that entry goes with the rest below).
  servicesByType_.clear();
  // Repeats until a pass creates nothing: if destroying C requests B, a new B is stored and
  // destroyed in the next pass.
  while (!servicesInCreationOrder_.empty()) {
    auto doomed = std::move(servicesInCreationOrder_);
    servicesInCreationOrder_.clear();
    while (!doomed.empty()) doomed.pop_back();
    servicesByType_.clear();
  }
  assets_.clear();
  values_.clear();
  // A newer context may have taken over g_current, and must keep it.
  if (g_current == this) g_current = nullptr;
}

GameContext& GameContext::Get() {
  if (g_current) return *g_current;
  Engine* engine = Engine::TryGet();
  if (!engine) {
    std::fputs(
        "no Engine: the game's services and shared values live in an engine run; "
        "create one (tests: `Engine engine;`) first\n",
        stderr);
    std::abort();
  }
  return engine->GetOrCreateSystem<GameContext>();
}

GameContext* GameContext::TryGet() {
  return g_current;
}

IService* GameContext::FindService(std::type_index type) const {
  auto it = servicesByType_.find(type);
  return it == servicesByType_.end() ? nullptr : it->second;
}

bool GameContext::StoreService(std::type_index type, std::unique_ptr<IService> service) {
  if (!servicesByType_.emplace(type, service.get()).second) return false;
  servicesInCreationOrder_.push_back(std::move(service));
  return true;
}

// The result separates a type never looked up from one whose stored asset is null.
bool GameContext::FindAsset(std::type_index type, const void*& asset) const {
  auto it = assets_.find(type);
  if (it == assets_.end()) return false;
  asset = it->second.get();
  return true;
}

void GameContext::StoreAsset(std::type_index type, std::shared_ptr<const void> asset) {
  assets_[type] = std::move(asset);
}

// The stored object does not move when the map grows, so PerRun may cache the returned pointer.
void* GameContext::Value(const void* key, const std::function<std::shared_ptr<void>()>& make) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(key, make()).first;
  return it->second.get();
}

}  // namespace hf
