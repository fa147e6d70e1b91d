// VerticalLayoutGroup: a LayoutGroup that lays its children out in a column, top down.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace hf::ui {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  int axis() const override { return 1; }
  static void Describe(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace hf::ui
