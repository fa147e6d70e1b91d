// LayoutRebuilder: applies layout groups and size fitters to a subtree at
// once, so code that has just added items (a shop list, drop-down options)
// can read the final rectangles in the same frame. Sizes are settled bottom
// up (fitters see their children's sizes), then groups place their children
// top down (a nested group arranges within the size its parent gave it).
#pragma once

#include "engine/core/Math.h"

namespace hf::ui {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  /// The size a layout takes for an element: a LayoutElement's preferred
  /// values, a layout group's content, a text's measure, else its current size.
  static Vec2 PreferredSize(RectTransform& element);
};

}  // namespace hf::ui
