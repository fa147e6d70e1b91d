// Text: a string drawn inside the element's rectangle. fontSize is in canvas
// units (pixels at a scale factor of 1), descender to ascender. Alignment is
// a horizontal and a vertical choice. richText parses the mark-up of
// TextLayout (<color=...>, <size=N>, <b>). Overflow: Overflow lets lines run
// past the rectangle, Truncate clips them at its edges, Shrink fits the text
// into it. wrap breaks lines at spaces to fit the width; with Shrink it is the
// second resort: the text first shrinks on one line, down to minFontSize, and
// only a text that still does not fit wraps, at the largest size (from
// fontSize down to minFontSize) whose lines fit the rectangle. Fits() says
// whether the text, as drawn, stays inside its rectangle.
//
// The player's text size is one process-wide factor (SetSizeScale) on every
// text's fontSize. minFontSize stays as it is: a text with room grows with
// the factor, one in a tight box shrinks back towards its floor, so a text
// that fits at factor 1 still fits larger, and is never drawn smaller.
#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace hf::ui {

enum class TextOverflow { Overflow = 0, Truncate = 1, Shrink = 2 };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32;
  bool bold = false;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  bool richText = true;
  bool wrap = false;
  TextOverflow overflow = TextOverflow::Overflow;
  float minFontSize = 10;
  float lineSpacing = 1;

  Text() { raycastTarget = false; }
  void SetText(std::string s) { text = std::move(s); }

  /// The player's text size, a factor on every fontSize (1 = as authored);
  /// takes effect from the next layout and draw. Main thread only.
  static void SetSizeScale(float scale);
  static float SizeScale();

  /// fontSize times the player's text size: the size the text asks for.
  float ScaledFontSize() const;
  /// Width and height the text needs at its scaled size without wrapping, in canvas units.
  Vec2 PreferredSize() const;
  /// The font size drawn at (fontSize, or less when Shrink had to fit it), canvas units.
  float ShownFontSize() const;
  /// Whether the lines are broken to the width as drawn (wrap, or Shrink's last resort).
  bool ShownWrapped() const;
  /// The size of the text block as drawn, canvas units.
  Vec2 ShownSize() const;
  /// The text as drawn stays inside the rectangle (within half a unit).
  bool Fits() const;

  void Draw(Batch2D& batch, const GraphicDraw& d) override;
  static void Describe(TypeBuilder<Text>& t);

 private:
  TextStyle Style(float sizePixels) const;
  struct Fit {
    float size;
    bool wrapped;
  };
  Fit Fitted() const;
};

}  // namespace hf::ui
