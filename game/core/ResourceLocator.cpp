/*
 * Forwards the template's untyped lookups and stores to the engine run's GameContext; no asset map
 * is kept here.
 */
#include "game/core/ResourceLocator.h"

#include <utility>

#include "game/core/GameContext.h"

namespace hf {

bool ResourceLocator::Lookup(std::type_index type, const void*& asset) {
  return GameContext::Get().FindAsset(type, asset);
}

void ResourceLocator::Store(std::type_index type, std::shared_ptr<const void> asset) {
  GameContext::Get().StoreAsset(type, std::move(asset));
}

}  // namespace hf
