/*
 * Turns marked-up UTF-8 text into positioned glyph quads in three passes over shared buffers.
 * Parse flattens the text into chars_, each entry carrying its resolved colour, size and font;
 * BreakLines cuts chars_ into lines_, which are index ranges with a width and font metrics; Layout
 * places those lines in the box and fills quads_ and size_. The order is fixed because a pass
 * reads what the one before it left. Measure runs the same passes, so it replaces the quads, lines
 * and size of an earlier Layout.
 */
#include "engine/render/TextLayout.h"

#include <charconv>

namespace hf {
namespace {
const Font* RegularFont(const TextStyle& s) {
  return s.font ? s.font : Font::Default(false);
}
const Font* BoldFont(const TextStyle& s) {
  return s.boldFont ? s.boldFont : Font::Default(true);
}

// substr clamps its length, so an s shorter than p compares unequal instead of reading past the
// end.
bool StartsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Needs i < t.size(), as t[i] is read unchecked. It moves i by at least one byte on good and bad
// input alike, which is what lets Parse's loop end.
uint32_t TextLayout::DecodeUtf8(std::string_view t, size_t& i) {
  auto b = [&](size_t k) { return uint8_t(t[k]); };
  uint8_t c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The high bits of the lead byte give the number of continuation bytes: 0xE2 >> 4 is 14, so two
  // follow. A stray continuation byte (0x80 to 0xBF) matches no pattern and gives -1.
  int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
  // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= t.size() || (b(i + k) & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so whatever broke the sequence is decoded afresh: E2 41
      // gives U+FFFD and then 'A'.
      ++i;
      return 0xFFFD;
    }
    cp = cp << 6 | (b(i + k) & 0x3F);
  }
  i += extra + 1;
  constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 decodes to 0, below the two-byte minimum of 0x80), surrogates
  // and values past the Unicode range. i is already past the whole sequence, so it yields a single
  // U+FFFD.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// Writes out only on success, so a caller's colour survives a failed parse.
bool TextLayout::ParseColor(std::string_view s, Color& out) {
  if (!s.empty() && s[0] == '#') {
    if (s.size() != 7 && s.size() != 9) return false;
    uint8_t v[4] = {0, 0, 0, 255};
    // k counts hex digits after the '#', two per channel. "#FF8000" fills 255, 128, 0 and leaves
    // the preset alpha of 255.
    for (size_t k = 0; k + 1 < s.size(); k += 2) {
      int hi = HexDigit(s[k + 1]), lo = HexDigit(s[k + 2]);
      if (hi < 0 || lo < 0) return false;
      v[k / 2] = uint8_t(hi * 16 + lo);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
  }
  struct Named {
    std::string_view name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {
      {"red", 0xFF0000},    {"green", 0x008000},  {"blue", 0x0000FF}, {"white", 0xFFFFFF},
      {"black", 0x000000},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF},
      {"orange", 0xFFA500}, {"grey", 0x808080},   {"gray", 0x808080}, {"purple", 0x800080},
      {"lime", 0x00FF00},   {"brown", 0xA52A2A},
  };
  // The match is exact and case-sensitive: "Red" is not found.
  for (const auto& n : kNames) {
    if (n.name == s) {
      out = Color::Hex(n.rgb);
      return true;
    }
  }
  return false;
}

// The current colour, size and weight live in locals, and an opening tag pushes the old value for
// its closing tag to restore. The three stacks are independent, so <b><size=30>x</b></size> works
// although the tags cross. An unclosed tag lasts to the end of the text.
void TextLayout::Parse(std::string_view text, const TextStyle& style) {
  chars_.clear();
  colorStack_.clear();
  sizeStack_.clear();
  boldStack_.clear();
  Color color = style.color;
  float size = style.size;
  bool bold = style.bold;
  size_t i = 0;
  while (i < text.size()) {
    if (style.richText && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        if (StartsWith(tag, "color=")) {
          Color c;
          std::string_view v = tag.substr(6);
          // Quotes around the value are optional. The length check keeps a lone quote from
          // counting as both ends.
          if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
          if (ParseColor(v, c)) {
            colorStack_.push_back(color);
            // The tag's alpha is scaled by the style's, not by that of an enclosing tag, so fading
            // the whole text fades coloured spans too: 0.5 in both gives 0.25.
            color = Color{c.r, c.g, c.b, c.a * style.color.a};
          } else {
            handled = false;
          }
        } else if (StartsWith(tag, "size=")) {
          std::string_view v = tag.substr(5);
          float n = 0;
          auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
          // The number must use up the whole value, so "12px" is refused and drawn as text.
          if (ec == std::errc() && p == v.data() + v.size() && n > 0) {
            sizeStack_.push_back(size);
            size = n;
          } else {
            handled = false;
          }
        } else if (tag == "b") {
          boldStack_.push_back(bold);
          bold = true;
        } else if (tag == "/color" && !colorStack_.empty()) {
          color = colorStack_.back();
          colorStack_.pop_back();
        } else if (tag == "/size" && !sizeStack_.empty()) {
          size = sizeStack_.back();
          sizeStack_.pop_back();
        } else if (tag == "/b" && !boldStack_.empty()) {
          bold = boldStack_.back();
          boldStack_.pop_back();
        } else {
          handled = false;
        }
        // When a tag is refused, only its '<' is taken as text and scanning resumes right after
        // it. In "<x<b>" the first '<' and the x are drawn, then <b> still works.
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    uint32_t cp = DecodeUtf8(text, i);
    // Dropping carriage returns makes "\r\n" a single line break.
    if (cp == '\r') continue;
    chars_.push_back({cp, color, size, bold ? BoldFont(style) : RegularFont(style)});
  }
}

// Fills each line greedily and records it as a range of chars_. Empty text still gives one line,
// with the height of the style's size.
void TextLayout::BreakLines(const TextStyle& style, float maxWidth) {
  lines_.clear();
  // Scales font metrics from the baked height to the character's size. Descent is negative below
  // the baseline, hence the min.
  auto metrics = [&](const Char& c, float& asc, float& desc, float& gap) {
    if (!c.font) return;
    float k = c.size / c.font->bakeHeight();
    asc = std::max(asc, c.font->ascent() * k);
    desc = std::min(desc, c.font->descent() * k);
    gap = std::max(gap, c.font->lineGap() * k);
  };
  auto advance = [](const Char& c) {
    return c.font ? c.font->Find(c.codepoint).advance * c.size / c.font->bakeHeight() : 0.0f;
  };
  size_t start = 0;
  while (start <= chars_.size()) {
    Line line{start, start, 0, 0, 0, 0};
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0;
    size_t k = start;
    bool newline = false;
    for (; k < chars_.size(); ++k) {
      const Char& c = chars_[k];
      if (c.codepoint == '\n') {
        newline = true;
        break;
      }
      float a = advance(c);
      // k > start lets a line hold one character even if that alone is too wide; without it the
      // next line would start at the same place and the loop would not end.
      if (style.wrap && maxWidth > 0 && line.width + a > maxWidth && k > start) {
        if (c.codepoint == ' ') break;  // the space itself is eaten by the break
        // Goes back to the last space and the width before it. With advances of 10 and a limit of
        // 45, "ab cd" overflows at d, so the line becomes "ab", 20 wide, and the next starts at c.
        // A word with no space before it is cut where it overflows.
        if (lastSpace != SIZE_MAX) {
          k = lastSpace;
          line.width = widthAtSpace;
        }
        break;
      }
      if (c.codepoint == ' ') {
        lastSpace = k;
        widthAtSpace = line.width;
      }
      line.width += a;
    }
    line.last = k;
    // Line height comes from the biggest character on it; an empty line uses the style size.
    for (size_t j = line.first; j < line.last; ++j)
      metrics(chars_[j], line.ascent, line.descent, line.gap);
    // A blank line takes its height from the size in force at the newline that ends it, so
    // <size=N> affects blank lines too.
    if (line.first == line.last) {
      Char probe{' ', style.color, k < chars_.size() ? chars_[k].size : style.size,
                 RegularFont(style)};
      metrics(probe, line.ascent, line.descent, line.gap);
    }
    lines_.push_back(line);
    if (k >= chars_.size()) break;
    // Skip the newline, or the space a wrap broke at.
    start = (newline || chars_[k].codepoint == ' ') ? k + 1 : k;
    // A wrap at a trailing space adds no blank line, but a trailing newline does: the loop then
    // runs once more with start equal to the size.
    if (start == chars_.size() && !newline) break;
  }
}

void TextLayout::Layout(std::string_view text, const TextStyle& style, Rect box) {
  quads_.clear();
  Parse(text, style);
  BreakLines(style, box.width);
  float total = 0;
  float widest = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    // The last line counts neither gap nor line spacing. Two lines with ascent 20, descent -5, gap
    // 3 and spacing 2 give 56 + 25 = 81.
    float h = (l.ascent - l.descent) * (i + 1 < lines_.size() ? style.lineSpacing : 1.0f);
    if (i + 1 < lines_.size()) h += l.gap * style.lineSpacing;
    total += h;
    widest = std::max(widest, l.width);
  }
  size_ = {widest, total};
  // y grows upwards, so top is the upper edge of the first line and later lines step down from it.
  float top = box.y + box.height;
  if (style.valign == VAlign::Middle) top = box.y + box.height * 0.5f + total * 0.5f;
  if (style.valign == VAlign::Bottom) top = box.y + total;
  float y = top;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    float baseline = y - l.ascent;
    float x = box.x;
    if (style.align == HAlign::Center) x = box.x + (box.width - l.width) * 0.5f;
    if (style.align == HAlign::Right) x = box.x + box.width - l.width;
    for (size_t j = l.first; j < l.last; ++j) {
      const Char& c = chars_[j];
      if (!c.font) continue;
      const Font::Glyph& g = c.font->Find(c.codepoint);
      float k = c.size / c.font->bakeHeight();
      // Glyphs without area, such as a space, make no quad but still advance x.
      if (g.right > g.left && g.top > g.bottom) {
        quads_.push_back({{x + g.left * k, baseline + g.bottom * k, (g.right - g.left) * k,
                           (g.top - g.bottom) * k},
                          g.u0,
                          g.v0,
                          g.u1,
                          g.v1,
                          c.color,
                          c.font});
      }
      x += g.advance * k;
    }
    y -= (l.ascent - l.descent + l.gap) * style.lineSpacing;
  }
}

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style) {
  TextStyle s = style;
  // Newlines still break, so the width is that of the widest line.
  s.wrap = false;
  Layout(text, s, {0, 0, 0, 0});
  return size_;
}

}  // namespace hf
