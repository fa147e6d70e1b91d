// UIShop: the shop screen's shared state that other parts already use. The
// shop's controller itself is still to come.
#pragma once

#include <cstdint>

namespace hf {

class UIShop {
 public:
  /// The category the shop shows when it next opens (3: the bundles).
  static inline int32_t CategoryIndex = 0;
};

}  // namespace hf
