#include "game/core/ResourceLocator.h"

#include <unordered_map>
#include <utility>

namespace hf {
namespace {

using EntryMap = std::unordered_map<std::type_index, std::shared_ptr<const void>>;

// Never destroyed: assets are kept until the program ends.
EntryMap& Entries() {
  static auto* entries = new EntryMap();
  return *entries;
}

}  // namespace

bool ResourceLocator::Lookup(std::type_index type, const void*& asset) {
  auto& map = Entries();
  auto it = map.find(type);
  if (it == map.end()) return false;
  asset = it->second.get();
  return true;
}

void ResourceLocator::Store(std::type_index type, std::shared_ptr<const void> asset) {
  Entries().emplace(type, std::move(asset));
}

void ResourceLocator::ResetForTests() {
  Entries().clear();
}

}  // namespace hf
