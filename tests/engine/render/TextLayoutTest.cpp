// Text: UTF-8 decoding, the console mark-up, measurement, alignment and
// wrapping, all on the CPU with the system's DejaVu Sans.
#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace hf {
namespace {

// Checks how marked-up strings become positioned glyph quads. The first two suites call DecodeUtf8
// and ParseColor directly from tables of cases. The fixture tests pass a string, a style and a box
// to Layout and read back the quads, line count and size it leaves, or take the extent from
// Measure. Results live in the layout object until a later call replaces them, so they must be
// read first. Rectangles have y pointing up, so rect.y is a bottom edge.
class TextLayoutTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, which is why the bodies can
  // dereference Font::Default() without a null check of their own.
  void SetUp() override {
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed (scripts/setup)";
  }
  TextLayout layout;
};

TEST(TextUtf8, DecodesSequencesAndReplacesBadBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<uint32_t> expected;
  };
  // A sequence cut short costs one U+FFFD per byte, so E2 82 gives two, while a complete but
  // forbidden one is swallowed whole: C0 AF and ED A0 80 give one each. The 0x80 literal is split
  // from the 'a' because a hex escape would otherwise take the 'a' as another digit.
  const Case cases[] = {
      {"ascii", "Ab", {'A', 'b'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x8F\x80", {0x1F3C0}},
      {"lone continuation",
       "\x80"
       "a",
       {0xFFFD, 'a'}},
      {"truncated", "\xE2\x82", {0xFFFD, 0xFFFD}},
      {"overlong", "\xC0\xAF", {0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> got;
    // DecodeUtf8 moves i past what it consumed, so the loop has no increment; it must advance on
    // bad bytes too, or the loop would never end.
    for (size_t i = 0; i < c.text.size();) got.push_back(TextLayout::DecodeUtf8(c.text, i));
    EXPECT_EQ(got, c.expected);
  }
}

TEST(TextColors, ParsesHexAndNames) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  const Case cases[] = {
      {"#ff8000", true, {1, 128 / 255.0f, 0, 1}},
      {"#FF800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
      {"red", true, {1, 0, 0, 1}},
      {"grey", true, Color::Hex(0x808080)},
      {"#ff80", false, {}},
      {"#gg0000", false, {}},
      {"chartreuse-ish", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Color got;
    ASSERT_EQ(TextLayout::ParseColor(c.text, got), c.ok);
    if (c.ok) {
      EXPECT_NEAR(got.r, c.expected.r, 1e-6f);
      EXPECT_NEAR(got.g, c.expected.g, 1e-6f);
      EXPECT_NEAR(got.b, c.expected.b, 1e-6f);
      EXPECT_NEAR(got.a, c.expected.a, 1e-6f);
    }
  }
}

TEST_F(TextLayoutTest, MarkupSetsColourAndSizeAndNests) {
  TextStyle style;
  style.size = 20;
  // Tags that parse produce no quads, so the five letters are quads 0 to 4: quad 2 is the b at
  // size 40, and quad 3 the b after the size tag closes, back at 20.
  layout.Layout("a<color=#00ff00>b<size=40>b</size>b</color>e", style, {0, 0, 500, 100});
  const auto& q = layout.quads();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(q[0].color, Color::White());
  EXPECT_EQ(q[1].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(q[2].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(q[4].color, Color::White());
  // The 'b' at size 40 is twice as tall as the one at 20, and they share the baseline.
  EXPECT_NEAR(q[2].rect.height / q[3].rect.height, 2.0f, 0.15f);
  EXPECT_NEAR(q[2].rect.y, q[3].rect.y, 1.5f);
}

TEST_F(TextLayoutTest, BoldTagSwitchesFont) {
  TextStyle style;
  layout.Layout("a<b>a</b>a", style, {0, 0, 500, 100});
  ASSERT_EQ(layout.quads().size(), 3u);
  EXPECT_EQ(layout.quads()[0].font, Font::Default(false));
  EXPECT_EQ(layout.quads()[1].font, Font::Default(true));
  EXPECT_EQ(layout.quads()[2].font, Font::Default(false));
}

TEST_F(TextLayoutTest, TagsThatDoNotParseAreText) {
  TextStyle style;
  struct Case {
    const char* text;
    size_t glyphs;  // visible characters (spaces have no quad)
  };
  // A rejected tag is drawn character by character: the colour tag has 12 characters, and the x
  // makes 13. The two spaces in the unclosed case have no quads, which leaves 3.
  const Case cases[] = {
      {"<color=nope>x", 13},                // unknown colour: the whole tag shows
      {"<size=abc>x", 11},   {"1 < 2", 3},  // no closing '>'
      {"</color>x", 9},                     // closing tag with nothing open
      {"<i>x</i>", 8},                      // unsupported tag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    layout.Layout(c.text, style, {0, 0, 1000, 100});
    EXPECT_EQ(layout.quads().size(), c.glyphs);
  }
  style.richText = false;
  layout.Layout("<b>x</b>", style, {0, 0, 1000, 100});
  EXPECT_EQ(layout.quads().size(), 8u);
}

TEST_F(TextLayoutTest, MeasureScalesWithSizeAndCountsLines) {
  TextStyle style;
  style.size = 20;
  Vec2 one = layout.Measure("Hello", style);
  style.size = 40;
  Vec2 two = layout.Measure("Hello", style);
  EXPECT_GT(one.x, 20);
  EXPECT_NEAR(two.x, one.x * 2, 0.01f);
  EXPECT_NEAR(one.y, 20, 0.5f) << "one line is as tall as the size";
  style.size = 20;
  Vec2 lines = layout.Measure("Hello\nHello\nHello", style);
  // Measure records the line count as well, so this reads the result of the call just above.
  EXPECT_EQ(layout.lineCount(), 3);
  EXPECT_NEAR(lines.x, one.x, 0.01f);
  EXPECT_NEAR(lines.y, 3 * one.y, 0.5f);
  // Markup does not take space.
  EXPECT_NEAR(layout.Measure("<color=red>Hello</color>", style).x, one.x, 0.01f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  const Rect box{100, 50, 400, 200};
  struct Case {
    HAlign h;
    VAlign v;
    float left, bottomOrTop;  // expected block left and (top for Top, centre for Middle, bottom)
  };
  TextStyle style;
  style.size = 30;
  float w = layout.Measure("Wide", style).x;
  // The box spans 50 to 250 vertically, so Top expects 250, Middle 150 and Bottom 50. If the word
  // were 80 wide, the centred case would start at 100 + (400 - 80) / 2 = 260.
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 100, 250},
      {HAlign::Center, VAlign::Middle, 100 + (400 - w) / 2, 150},
      {HAlign::Right, VAlign::Bottom, 500 - w, 50},
  };
  for (const Case& c : cases) {
    style.align = c.h;
    style.valign = c.v;
    layout.Layout("Wide", style, box);
    const auto& q = layout.quads();
    ASSERT_FALSE(q.empty());
    // A quad starts where the ink does, not at the pen position, so the W's own left offset,
    // scaled to size 30, is subtracted to recover the edge of the block.
    float left = q.front().rect.x - Font::Default()->Find('W').left * 30 / 48;
    EXPECT_NEAR(left, c.left, 1.0f);
    float top = 0, bottom = 1e9f;
    for (const auto& g : q) {
      top = std::max(top, g.rect.y + g.rect.height);
      bottom = std::min(bottom, g.rect.y);
    }
    // Glyph ink lies inside the line's ascent-descent band.
    switch (c.v) {
      case VAlign::Top:
        EXPECT_LE(top, c.bottomOrTop + 0.5f);
        break;
      case VAlign::Bottom:
        EXPECT_GE(bottom, c.bottomOrTop - 0.5f);
        break;
      case VAlign::Middle:
        EXPECT_NEAR((top + bottom) / 2, c.bottomOrTop, 6);
        break;
    }
  }
}

TEST_F(TextLayoutTest, WrapKeepsLinesInsideTheBoxWidth) {
  TextStyle style;
  style.size = 20;
  style.wrap = true;
  const Rect box{0, 0, 120, 500};
  layout.Layout("the quick brown fox jumps over the lazy dog", style, box);
  EXPECT_GT(layout.lineCount(), 2);
  for (const auto& q : layout.quads()) EXPECT_LE(q.rect.x + q.rect.width, box.width + 1);
  EXPECT_LE(layout.size().x, box.width);
  // A word longer than the box breaks inside the word rather than overflowing.
  layout.Layout("abcdefghijklmnopqrstuvwxyz", style, {0, 0, 60, 500});
  EXPECT_GT(layout.lineCount(), 1);
  // All 26 letters survive the breaks, with no hyphen added.
  EXPECT_EQ(layout.quads().size(), 26u);
}

TEST_F(TextLayoutTest, MissingGlyphsDrawAsQuestionMark) {
  TextStyle style;
  layout.Layout("\xE4\xB8\xAD", style, {0, 0, 100, 100});  // a CJK ideograph the atlas lacks
  ASSERT_EQ(layout.quads().size(), 1u);
  const Font::Glyph& q = Font::Default()->Find('?');
  EXPECT_EQ(layout.quads()[0].u0, q.u0);
  EXPECT_TRUE(Font::Default()->Has(0x20AC)) << "the euro sign is in the atlas";
}

}  // namespace
}  // namespace hf
