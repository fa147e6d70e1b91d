// Canvas: the root of a tree of UI elements drawn over the 3D view (screen
// space, on top of everything). Enabled canvases draw in increasing
// sortingOrder (higher on top; ties keep the order the canvases were
// enabled in), and pointer events go to the topmost one. A canvas below
// another canvas is nested: it draws as part of its parent, at its place in
// the hierarchy, unless overrideSorting gives it its own sortingOrder.
// Disabling a canvas hides its tree and takes it out of pointer events.
//
// Scaling: canvas units become pixels by a scale factor. With
// ScaleWithScreenSize (the default) the factor blends the width ratio and
// the height ratio to the reference resolution geometrically:
//   factor = 2^lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight)
// so 0 follows the width, 1 the height, and 0.5 keeps the area fair for
// any aspect. ConstantPixelSize uses `constantScale`. Nested canvases use
// their root's factor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {
template <class T>
class TypeBuilder;
class Camera;
}  // namespace hf

namespace hf::ui {

class RectTransform;

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  float constantScale = 1;
  /// Kept for scene data; screen-space canvases draw without a camera.
  Handle<Camera> renderCamera;

  RectTransform& rectTransform() const;
  /// No canvas above it.
  bool isRootCanvas() const;
  /// The topmost canvas of its tree (itself for a root).
  Canvas* rootCanvas() const;
  /// Draws as its own layer: a root, or a nested canvas with overrideSorting.
  bool drawsOwnLayer() const { return isRootCanvas() || overrideSorting; }
  /// The order it draws at: its own for a root or an override, else its parent's.
  int effectiveSortingOrder() const;
  /// Pixels per canvas unit, from the root's scaling and the current screen size.
  float scaleFactor() const;

  static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace hf::ui
