/*
 * Resolves "#path" references through the path map, runs the deferred reference work, and turns a
 * live object back into such a path for copies.
 */
#include "engine/assets/ReadContext.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace hf {

GameObject* ReadContext::ResolveObject(const std::string& ref) {
  if (ref.empty() || ref[0] != '#') {
    Error("reference \"{}\" must start with '#'", ref);
    return nullptr;
  }
  auto it = objectsByPath.find(ref.substr(1));
  if (it == objectsByPath.end()) {
    Error("broken reference \"{}\"", ref);
    return nullptr;
  }
  return it->second;
}

void ReadContext::RunFixups() {
  // Fixups may add fixups (a copy inside a copy); run until none are left.
  for (size_t i = 0; i < fixups.size(); ++i) {
    // Moved out first, since the running function may append to fixups and so reallocate the
    // storage it would be running from.
    auto fn = std::move(fixups[i]);
    fn();
  }
  fixups.clear();
}

std::string WriteContext::PathOf(const GameObject& object) const {
  if (!root_) return {};
  std::vector<int> indices;
  const Transform* t = &object.transform();
  while (t && t != root_) {
    indices.push_back(t->GetSiblingIndex());
    t = t->parent();
  }
  if (t != root_) return {};
  std::string path = "#@0";
  // Indices were gathered from the object upwards, so child 2 of the root's child 0 gives {2, 0}
  // and the path "#@0/0/2".
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    path += '/';
    path += std::to_string(*it);
  }
  return path;
}

}  // namespace hf
