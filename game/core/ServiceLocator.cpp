/*
 * Passes service lookups and stores on to the GameContext, which owns the instances.
 */
#include "game/core/ServiceLocator.h"

#include <utility>

#include "game/core/GameContext.h"

namespace hf {

IService* ServiceLocator::Lookup(std::type_index type, bool make) {
  // Without `make`, a missing context gives null instead of being created.
  GameContext* context = make ? &GameContext::Get() : GameContext::TryGet();
  return context ? context->FindService(type) : nullptr;
}

bool ServiceLocator::Store(std::type_index type, std::unique_ptr<IService> service) {
  return GameContext::Get().StoreService(type, std::move(service));
}

}  // namespace hf
