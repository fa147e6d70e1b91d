// RectMask: clips the drawing of everything below this object to its
// rectangle, and keeps the pointer from reaching clipped-away parts (a
// scroll view's viewport). Masks nest by intersection.
#pragma once

#include "engine/core/Component.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class RectMask : public Component {
 public:
  void Awake() override;
  static void Describe(TypeBuilder<RectMask>& t) {}
};

}  // namespace hf::ui
