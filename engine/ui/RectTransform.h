// RectTransform: where a UI element sits, as a rectangle placed inside its
// parent rectangle. The parent is the nearest ancestor object with a
// RectTransform; a root canvas's own rectangle is the whole screen in canvas
// units. anchorMin/anchorMax are fractions of the parent rectangle (equal
// anchors pin a point, different ones stretch); sizeDelta is the size beyond
// the anchor box; anchoredPosition moves the pivot from its place in the
// anchor box; pivot is the fraction of the own rectangle that stays put.
// The object's Transform adds to this: localPosition x/y adds to the
// anchored position and localScale x/y scales the element (and its children)
// about its pivot, so transform animations move and pop UI. Rotation is
// ignored. Canvas units become pixels through the root canvas's scale factor;
// both use the screen's convention (origin bottom-left, y up).
// UI components add a RectTransform to their object when it has none; code
// that builds UI should use RectTransform::Of(object) to get or add it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIParts.h"

namespace hf {
template <class T>
class TypeBuilder;
}

namespace hf::ui {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  /// The object's RectTransform, added when missing.
  static RectTransform& Of(GameObject& object);

  /// Own rectangle relative to the pivot, in own units (x = -pivot.x * width).
  Rect rect() const;
  Vec2 size() const;
  /// The rectangle in canvas units of the root canvas (after ancestors' scale).
  Rect canvasRect() const;
  /// The rectangle in screen pixels.
  Rect screenRect() const;
  /// A screen pixel as a point in the own rectangle, in own units from its lower-left corner.
  Vec2 ScreenToLocal(Vec2 screenPoint) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const { return screenRect().Contains(screenPoint); }

  /// Nearest ancestor's RectTransform, or null at the top.
  RectTransform* parentRect() const;
  /// The canvas that draws this element (on this object or the nearest above), or null.
  Canvas* canvas() const;
  /// Pixels per canvas unit of the root canvas (1 without a canvas).
  float scaleFactor() const;

  /// Sets the width (axis 0) or height (axis 1) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Places the element with both anchors and the pivot at `anchor`: a fixed-size box.
  void SetFixed(Vec2 anchor, Vec2 position, Vec2 size);
  /// Stretches over the parent with insets (left, bottom) and (right, top) in units.
  void SetStretch(Vec2 insetMin = {}, Vec2 insetMax = {});

  static void Describe(TypeBuilder<RectTransform>& t);

  /// While one exists, rectangles are computed once and reused: for passes
  /// that read many rectangles and change none (drawing, hit tests).
  class CacheScope {
   public:
    CacheScope();
    ~CacheScope();
    CacheScope(const CacheScope&) = delete;
    CacheScope& operator=(const CacheScope&) = delete;

   private:
    uint64_t saved_;
  };

 private:
  // The rectangle in the parent's unscaled frame, how that frame maps to
  // canvas units (canvas = p * scale + offset, per axis) and the root
  // canvas's pixels per canvas unit.
  struct Frame {
    Rect rect;
    Vec2 scale{1, 1};
    Vec2 offset;
    float pixelsPerUnit = 1;
  };
  const Frame& ComputeFrame() const;

  friend class UIParts;
  mutable UIParts parts_;
  mutable Frame cached_;
  mutable uint64_t cachedEpoch_ = 0;
};

}  // namespace hf::ui
