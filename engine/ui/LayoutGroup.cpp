/*
 * Measures and places children along the main axis that the subclass picks through axis().
 * PreferredSize and Arrange both collect children with LayoutChildren and size them with
 * ChildSize; that asks LayoutRebuilder, which may recurse into a nested group's PreferredSize.
 * Arrange writes to the children and only reads the group's own rectangle, so that size must be
 * settled first.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace hf::ui {

void Padding::Describe(TypeBuilder<Padding>& t) {
  t.Field("left", &Padding::left)
      .Field("right", &Padding::right)
      .Field("top", &Padding::top)
      .Field("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("childControlWidth", &LayoutGroup::childControlWidth)
      .Field("childControlHeight", &LayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

void LayoutGroup::Awake() {
  RectTransform::Of(gameObject());
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  // The result lasts until the next call on this group. A nested group measured meanwhile fills
  // its own buffer, so callers can loop over this one while measuring.
  std::vector<RectTransform*>& out = children_;
  out.clear();
  for (Transform* child : gameObject().transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    const UIParts& parts = UIParts::Of(go);
    if (!parts.rect) continue;
    if (auto* le = parts.element; le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(parts.rect);
  }
  return out;
}

// The size the group gives a child before any expansion.
Vec2 LayoutGroup::ChildSize(RectTransform& child) const {
  Vec2 current = child.size();
  if (!childControlWidth && !childControlHeight) return current;  // measuring text is dear
  Vec2 preferred = LayoutRebuilder::PreferredSize(child);
  return {childControlWidth ? preferred.x : current.x,
          childControlHeight ? preferred.y : current.y};
}

Vec2 LayoutGroup::PreferredSize() const {
  int main = axis(), cross = 1 - main;
  float mainLen = 0, crossLen = 0;
  const auto& children = LayoutChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 s = ChildSize(*children[i]);
    float sm = main == 0 ? s.x : s.y, sc = cross == 0 ? s.x : s.y;
    // Spacing goes between children only: lengths 50, 30 and 20 with spacing 10 make 120.
    mainLen += sm + (i > 0 ? spacing : 0);
    crossLen = std::max(crossLen, sc);
  }
  Vec2 out = main == 0 ? Vec2{mainLen, crossLen} : Vec2{crossLen, mainLen};
  return {out.x + padding.left + padding.right, out.y + padding.top + padding.bottom};
}

void LayoutGroup::Arrange() {
  auto& self = RectTransform::Of(gameObject());
  Vec2 size = self.size();
  float inner[2] = {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
  int main = axis(), cross = 1 - main;
  bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
  const auto& children = LayoutChildren();
  // Also keeps children.size() - 1 below from wrapping around at zero.
  if (children.empty()) return;

  std::vector<Vec2>& sizes = sizes_;
  sizes.clear();
  float total = spacing * float(children.size() - 1);
  for (RectTransform* c : children) {
    Vec2 s = ChildSize(*c);
    // Filling the cross extent replaces the measured size, and only where the group controls that
    // dimension.
    if (controlCross && expandCross) (cross == 0 ? s.x : s.y) = inner[cross];
    sizes.push_back(s);
    total += main == 0 ? s.x : s.y;
  }
  // Only spare length is shared out; children that overflow are not shrunk. With 300 inside and a
  // total of 240, three children gain 20 each.
  if (controlMain && expandMain && total < inner[main]) {
    float extra = (inner[main] - total) / float(children.size());
    for (Vec2& s : sizes) (main == 0 ? s.x : s.y) += extra;
    total = inner[main];
  }
  // Alignment as fractions: 0 = left/top, 0.5 = centre, 1 = right/bottom.
  int a = int(childAlignment);
  // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 across and 5
  // / 3 = 1 gives 0.5 down.
  float alignX = float(a % 3) * 0.5f, alignY = float(a / 3) * 0.5f;
  float alignMain = main == 0 ? alignX : alignY, alignCross = cross == 0 ? alignX : alignY;
  // An overflowing block starts at the left or top edge whatever the alignment. Across the axis
  // there is no such clamp, so a centred child that is too large sticks out equally on both sides.
  float pos = std::max(0.0f, inner[main] - total) * alignMain;
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& c = *children[i];
    Vec2 s = sizes[i];
    float sm = main == 0 ? s.x : s.y, sc = cross == 0 ? s.x : s.y;
    float crossPos = (inner[cross] - sc) * alignCross;
    // Offsets from the inner top-left corner, x right and y down.
    float x = padding.left + (main == 0 ? pos : crossPos);
    float y = padding.top + (main == 0 ? crossPos : pos);
    c.anchorMin = c.anchorMax = {0, 1};
    c.sizeDelta = s;
    // Turns the top-left offset into the pivot's position, with y up from the top anchor. For y =
    // 10, height 40 and pivot 0.5 this gives -10 - 40 + 20 = -30.
    c.anchoredPosition = {x + s.x * c.pivot.x, -y - s.y + s.y * c.pivot.y};
    pos += sm + spacing;
  }
}

}  // namespace hf::ui
