// Graphic: the base of everything a canvas draws (Image, Text). It owns the
// colour, whether the pointer can hit it (raycastTarget) and a tint that
// selectables set for their states (multiplied with the colour and the
// canvas groups' alpha when drawn). Graphics draw in hierarchy order within
// their canvas: parents before children, earlier siblings before later ones,
// so later ones are on top, for drawing and for the pointer alike.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hf {
template <class T>
class TypeBuilder;
class Batch2D;
}  // namespace hf

namespace hf::ui {

class RectTransform;

/// What a graphic needs to draw itself.
struct GraphicDraw {
  Rect rect;             ///< screen pixels
  float alpha = 1;       ///< from canvas groups
  float pixelScale = 1;  ///< pixels per own unit (canvas factor times transform scale)
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  /// State colour from a selectable, multiplied into the colour.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  /// Colour, tint and group alpha together: what the pixels get.
  Color DrawColor(const GraphicDraw& d) const {
    Color c = color * tint_;
    c.a *= d.alpha;
    return c;
  }

  virtual void Draw(Batch2D& batch, const GraphicDraw& d) = 0;

  void Awake() override;
  static void Describe(TypeBuilder<Graphic>& t);

 private:
  Color tint_ = Color::White();
};

}  // namespace hf::ui
