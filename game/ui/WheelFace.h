// WheelFace: draws the prize wheel in its rectangle, turned as its 2D body
// turns. The UI does not rotate rectangles, so the face is drawn here: one
// slice per segment, each centred on its segment's angle (the segment
// object's rotation about z, which the UI ignores but the segment's collider
// follows) and `sliceDegrees` wide, in the colours of `colors` in turn, with
// a thin rim. Segments are the children with a 2D collider. Each segment's first child (its amount
// label) is moved every frame to `labelRadius` (a fraction of the wheel's radius) along the
// segment's turned angle, so the amounts ride round upright.
//
// It sits on the wheel object beside the Rigidbody2D and reads its rotation.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Graphic.h"

namespace hf {

template <class T>
class TypeBuilder;

class WheelFace : public ui::Graphic {
 public:
  std::vector<Color> colors;
  Color rimColor = Color::White();
  float sliceDegrees = 45;
  float labelRadius = 0.68f;

  /// Degrees the face is turned by (the body's rotation), counter-clockwise.
  float Turn() const;

  void LateUpdate() override;
  void Draw(Batch2D& batch, const ui::GraphicDraw& d) override;
  static void Describe(TypeBuilder<WheelFace>& t);

 private:
  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace hf
