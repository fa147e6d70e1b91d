/*
 * Keeps one shared list of awake blackboards for lookup by name. Awake adds an entry and OnDestroy
 * removes it; the lookup compares each board's current blackboardName, so a rename needs no change
 * to the list.
 */
#include "engine/bt/GlobalBlackboard.h"

#include <algorithm>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hf::bt {

HF_COMPONENT(GlobalBlackboard);

namespace {
// Awake ones in registration order; handles, so a freed one simply drops out.
std::vector<Handle<GlobalBlackboard>>& Registry() {
  static std::vector<Handle<GlobalBlackboard>> registry;
  return registry;
}
}  // namespace

void GlobalBlackboard::Describe(TypeBuilder<GlobalBlackboard>& t) {
  t.Base<Blackboard>().Field("blackboardName", &GlobalBlackboard::blackboardName);
}

GlobalBlackboard* GlobalBlackboard::FindByName(std::string_view name) {
  for (const Handle<GlobalBlackboard>& h : Registry()) {
    GlobalBlackboard* b = h.Get();
    // One being destroyed is passed over, so a later board with the same name can answer.
    if (b && !b->IsDestroying() && b->blackboardName == name) return b;
  }
  return nullptr;
}

void GlobalBlackboard::Awake() {
  if (blackboardName.empty()) blackboardName = gameObject().name();
  auto& registry = Registry();
  std::erase_if(registry, [](const Handle<GlobalBlackboard>& h) { return !h; });
  // Checked before push_back, or the lookup could find this board itself. A duplicate is still
  // registered.
  if (FindByName(blackboardName))
    HF_LOG_WARNING("global blackboard \"{}\" on {}: the name is taken; trees find the other one",
                   blackboardName, gameObject().name());
  registry.push_back(this);
}

void GlobalBlackboard::OnDestroy() {
  std::erase_if(Registry(),
                [this](const Handle<GlobalBlackboard>& h) { return !h || h.Get() == this; });
}

}  // namespace hf::bt
