// LayoutGroup: places the active children of its object in a row
// (HorizontalLayoutGroup, left to right) or a column (VerticalLayoutGroup,
// top to bottom) inside its rectangle less the padding, `spacing` apart.
// Children are pinned to the group's top-left corner and keep their own
// size unless the group controls it: childControlWidth/Height sets it to the
// child's preferred size (LayoutElement, a nested group's content, a text's
// measure), and childForceExpand along the row or column shares out the
// spare length, across it fills the whole inner extent. childAlignment
// places the block when it is smaller than the inner rectangle. Units are
// the group's own (canvas units before any transform scale). The layout is
// applied by LayoutRebuilder (every frame by the UISystem, or on demand).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Describe(TypeBuilder<Padding>& t);
};

enum class Alignment {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  Alignment childAlignment = Alignment::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  /// 0: a row, 1: a column.
  virtual int axis() const = 0;
  /// Padding plus the children's sizes and spacing, in own units.
  Vec2 PreferredSize() const;
  /// Sizes and positions the children now.
  void Arrange();

  void Awake() override;
  static void Describe(TypeBuilder<LayoutGroup>& t);

 protected:
  /// The children the group places, in order (a reused buffer).
  const std::vector<RectTransform*>& LayoutChildren() const;
  Vec2 ChildSize(RectTransform& child) const;

 private:
  // Reused between layouts, so a steady frame allocates nothing.
  mutable std::vector<RectTransform*> children_;
  std::vector<Vec2> sizes_;
};

}  // namespace hf::ui
