// HorizontalLayoutGroup: a LayoutGroup that lays its children out in a row.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace hf::ui {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  int axis() const override { return 0; }
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace hf::ui
