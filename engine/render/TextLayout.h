// Lays out UTF-8 text into glyph quads in pixels (origin bottom-left, y up)
// inside a box, with alignment, optional word wrap and the mark-up used by the
// in-game console: <color=#rrggbb>, <color=#rrggbbaa>, <color=name>,
// <size=N>, <b>, each closed by </color>, </size>, </b> (nesting allowed).
// A tag that does not parse is drawn as text. Invalid UTF-8 bytes draw as
// U+FFFD's fallback ('?'). Layout keeps its buffers between calls, so laying
// out the same kind of text every frame allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace hf {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  const Font* font = nullptr;      ///< null: DejaVu Sans
  const Font* boldFont = nullptr;  ///< null: DejaVu Sans Bold
  bool bold = false;
  float size = 24;  ///< pixels, descender to ascender
  Color color = Color::White();
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool richText = true;   ///< parse the mark-up; false draws tags as text
  bool wrap = false;      ///< break lines at spaces to fit the box width
  float lineSpacing = 1;  ///< multiple of the natural line height
};

struct GlyphQuad {
  Rect rect;  ///< pixels
  float u0, v0, u1, v1;
  Color color;
  const Font* font;
};

class TextLayout {
 public:
  /// Lays `text` out inside `box` (its x, y is the lower-left corner). A box of
  /// zero width or height aligns around its corner point instead.
  void Layout(std::string_view text, const TextStyle& style, Rect box);
  /// Width and height the text needs without wrapping.
  Vec2 Measure(std::string_view text, const TextStyle& style);

  const std::vector<GlyphQuad>& quads() const { return quads_; }
  int lineCount() const { return int(lines_.size()); }
  /// Size of the laid-out block in pixels.
  Vec2 size() const { return size_; }

  /// Decodes one UTF-8 sequence at text[i], advancing i; 0xFFFD for a bad byte.
  static uint32_t DecodeUtf8(std::string_view text, size_t& i);
  /// Parses "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black,
  /// yellow, cyan, magenta, orange, grey/gray, purple, lime, brown).
  static bool ParseColor(std::string_view s, Color& out);

 private:
  struct Char {
    uint32_t codepoint;
    Color color;
    float size;
    const Font* font;
  };
  struct Line {
    size_t first, last;  // chars [first, last)
    float width, ascent, descent, gap;
  };
  void Parse(std::string_view text, const TextStyle& style);
  void BreakLines(const TextStyle& style, float maxWidth);

  std::vector<Char> chars_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> quads_;
  std::vector<Color> colorStack_;
  std::vector<float> sizeStack_;
  std::vector<bool> boldStack_;
  Vec2 size_;
};

}  // namespace hf
