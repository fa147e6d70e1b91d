#include "game/core/ServiceLocator.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace hf {
namespace {

struct Services {
  std::unordered_map<std::type_index, IService*> byType;
  std::vector<std::unique_ptr<IService>> inCreationOrder;
};

// Never destroyed: services live until the program ends, and destroying them
// during static destruction would run their destructors after the engine
// pieces they use (broker, thread pool) may already be gone.
Services& TheServices() {
  static Services* services = new Services();
  return *services;
}

}  // namespace

IService* ServiceLocator::Lookup(std::type_index type) {
  auto& map = TheServices().byType;
  auto it = map.find(type);
  return it == map.end() ? nullptr : it->second;
}

bool ServiceLocator::Store(std::type_index type, std::unique_ptr<IService> service) {
  Services& s = TheServices();
  if (!s.byType.emplace(type, service.get()).second) return false;
  s.inCreationOrder.push_back(std::move(service));
  return true;
}

void ServiceLocator::ResetForTests() {
  Services& s = TheServices();
  s.byType.clear();
  // A destructor may locate another service; take the list first so that
  // doing so builds a fresh entry instead of touching one being destroyed.
  auto doomed = std::move(s.inCreationOrder);
  s.inCreationOrder.clear();
  while (!doomed.empty()) doomed.pop_back();
}

}  // namespace hf
