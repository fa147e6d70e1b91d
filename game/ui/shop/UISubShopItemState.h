// UISubShopItemState: what a skin or trail entry of the shop shows about its
// item, and the designer data that says which objects show in which state.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace hf {

enum class UISubShopItemState : int32_t {
  NotOwned = 0,
  Owned = 1,
  Equipped = 2,
  /// Won, not bought: the entry explains how.
  Locked = 3,
};

struct UISubShopItemStateConfig {
  UISubShopItemState state = UISubShopItemState::NotOwned;
  /// Shown in `state`, hidden in every other.
  std::vector<Handle<GameObject>> objects;
  static void Describe(TypeBuilder<UISubShopItemStateConfig>& t) {
    t.Field("state", &UISubShopItemStateConfig::state)
        .Field("objects", &UISubShopItemStateConfig::objects);
  }
};

}  // namespace hf
