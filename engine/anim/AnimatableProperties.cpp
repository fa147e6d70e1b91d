#include "engine/anim/AnimatableProperties.h"

#include <map>
#include <memory>

namespace hf {
namespace {

// Node-based, so the pointers that Find hands out survive later registrations.
std::map<std::string, std::unique_ptr<AnimatableProperty>, std::less<>>& Table() {
  static auto* table =
      new std::map<std::string, std::unique_ptr<AnimatableProperty>, std::less<>>();
  return *table;
}

}  // namespace

void AnimatableProperties::Register(AnimatableProperty property) {
  auto& slot = Table()[property.name];
  if (slot)
    *slot = std::move(property);  // replace in place: bound clips keep a valid pointer
  else
    slot = std::make_unique<AnimatableProperty>(std::move(property));
}

const AnimatableProperty* AnimatableProperties::Find(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second.get();
}

}  // namespace hf
