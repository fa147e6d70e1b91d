// The colours that carry a star value stay apart for players with any of the
// three common colour-vision deficiencies. Every check runs on the colours as
// a normal eye sees them and as each simulated deficiency does.
//
// The rule (also in docs/palette.md):
//  - the digit and stars on a hoop badge keep 4.5:1 against the badge's fill
//    (the contrast asked of text);
//  - a badge stands out 3:1 against every sky and hill colour, lit or in
//    shade, through its white rim or its dark ring, whichever is further;
//  - a won star and a star still to win each keep 3:1 against the panel
//    behind them (the contrast asked of graphics), and 2:1 against each
//    other: the shapes (solid and hollow) tell them apart, the lightness step
//    is a second cue.
// The generated sprites are checked against the palette, so a palette change
// without regenerating them fails here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/render/ColorVision.h"
#include "engine/render/Image.h"
#include "game/gameplay/Hoop.h"
#include "game/ui/UIChallenge.h"
#include "tests/support/XvfbSupport.h"

namespace hf::test {
namespace {

constexpr float kText = 4.5f, kGraphic = 3.0f, kWonAgainstNot = 2.0f;

Color Parse(const Json& j) {
  const std::string s = j.is_string() ? j.get<std::string>() : "";
  uint32_t rgb = 0;
  const bool ok = s.size() == 7 && s[0] == '#' &&
                  std::from_chars(s.data() + 1, s.data() + 7, rgb, 16).ec == std::errc{};
  EXPECT_TRUE(ok) << "not a colour: " << j.dump();
  return Color::Hex(rgb);
}

Color Scaled(Color c, float k) {
  return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), 1};
}

Color Times(Color a, Color tint) {
  return {a.r * tint.r, a.g * tint.g, a.b * tint.b, 1};
}

struct Palette {
  Color rim, ring, ink, fill[3];
  Color filled, outline, slot;
  Color entry, result;
  std::vector<std::pair<std::string, Color>> scenery;
};

class StarPalette : public testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(HF_TEST_DIR "/../tools/gen_icons/star_palette.json");
    ASSERT_TRUE(in) << "the palette file is missing";
    const Json j = Json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << "the palette file is not JSON";
    const Json& b = j["badge"];
    p.rim = Parse(b["rim"]), p.ring = Parse(b["ring"]), p.ink = Parse(b["ink"]);
    ASSERT_TRUE(b["fill"].is_array() && b["fill"].size() == 3);
    for (int v = 0; v < 3; ++v) p.fill[v] = Parse(b["fill"][size_t(v)]);
    const Json& s = j["star"];
    p.filled = Parse(s["filled"]), p.outline = Parse(s["outline"]), p.slot = Parse(s["slot"]);
    p.entry = Parse(j["screens"]["challengeEntry"]);
    p.result = Parse(j["screens"]["resultPanel"]);
    ASSERT_TRUE(j["scenery"].is_object());
    for (auto& [name, c] : j["scenery"].items()) p.scenery.emplace_back(name, Parse(c));
    ASSERT_FALSE(p.scenery.empty());
  }

  /// Runs `check` with each way of seeing: a normal eye, then each simulation.
  template <class F>
  void ForEachVision(F check) {
    check("normal vision", [](Color c) { return c; });
    for (Dichromacy d : ColorVision::kAll) {
      check(ColorVision::Name(d), [d](Color c) { return ColorVision::Simulate(c, d); });
    }
  }

  Palette p;
};

TEST_F(StarPalette, BadgesReadAndStandOutAgainstTheScenery) {
  ForEachVision([&](std::string_view vision, auto see) {
    SCOPED_TRACE(std::string(vision));
    for (int v = 0; v < 3; ++v) {
      EXPECT_GE(ColorVision::ContrastRatio(see(p.ink), see(p.fill[v])), kText)
          << "the digit of the " << v + 1 << "-star badge";
    }
    for (const auto& [name, base] : p.scenery) {
      for (float light : {0.5f, 1.0f, 1.25f}) {  // in shade, as given, in full sun
        const Color bg = see(Scaled(base, light));
        const float best = std::max(ColorVision::ContrastRatio(see(p.rim), bg),
                                    ColorVision::ContrastRatio(see(p.ring), bg));
        EXPECT_GE(best, kGraphic) << "badge against " << name << " lit x" << light;
      }
    }
  });
}

TEST_F(StarPalette, WonAndNotWonStarsStayApartOnTheirPanels) {
  struct Case {
    const char* where;
    Color won, notWon, panel;
  };
  // The list tints a star not won in code; the success screen shows the
  // slot's outline where no star was won.
  const Case cases[] = {
      {"challenge list", p.filled, Times(p.outline, UIChallenge::kUnwonStar), p.entry},
      {"success screen", p.filled, p.slot, p.result},
  };
  ForEachVision([&](std::string_view vision, auto see) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.where) + ", " + std::string(vision));
      EXPECT_GE(ColorVision::ContrastRatio(see(c.won), see(c.panel)), kGraphic) << "won star";
      EXPECT_GE(ColorVision::ContrastRatio(see(c.notWon), see(c.panel)), kGraphic)
          << "star not won";
      EXPECT_GE(ColorVision::ContrastRatio(see(c.won), see(c.notWon)), kWonAgainstNot);
    }
  });
}

// Sample points of the sprites in fractions of their size from the top left:
// a point each of the badge's rim, ring and fill, and the filled star's
// middle.
TEST_F(StarPalette, TheGeneratedSpritesAreInThePalettesColours) {
  auto at = [](const Image& img, float fx, float fy) {
    // Rows are stored bottom-up.
    return img.At(int(fx * float(img.width())), img.height() - 1 - int(fy * float(img.height())));
  };
  auto expectColour = [](Rgba8 got, Color want, const std::string& what) {
    const Rgba8 w = Rgba8::From(want);
    EXPECT_NEAR(got.r, w.r, 2) << what;
    EXPECT_NEAR(got.g, w.g, 2) << what;
    EXPECT_NEAR(got.b, w.b, 2) << what;
    EXPECT_EQ(got.a, 255) << what;
  };
  for (int v = 1; v <= 3; ++v) {
    const Image badge = Image::LoadPng(Resources::PathOf(Hoop::BadgeTexture(v)));
    ASSERT_FALSE(badge.empty()) << "badge " << v;
    const std::string name = "badge " + std::to_string(v);
    expectColour(at(badge, 0.03f, 0.5f), p.rim, name + " rim");
    expectColour(at(badge, 0.085f, 0.5f), p.ring, name + " ring");
    expectColour(at(badge, 0.2f, 0.5f), p.fill[v - 1], name + " fill");
  }
  const Image star = Image::LoadPng(Resources::PathOf("sprites/icon_star_filled.png"));
  ASSERT_FALSE(star.empty());
  expectColour(at(star, 0.5f, 0.55f), p.filled, "filled star");
}

/// The largest 4-connected patch of pixels within `tolerance` of `c`: its
/// pixel count and bounding box.
struct Patch {
  int count = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
};
Patch LargestPatch(const Image& img, Color c, int tolerance) {
  const Rgba8 want = Rgba8::From(c);
  auto near = [&](Rgba8 p) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
  };
  const int w = img.width(), h = img.height();
  std::vector<char> seen(size_t(w) * size_t(h), 0);
  std::vector<std::pair<int, int>> stack;
  Patch best;
  for (int y0 = 0; y0 < h; ++y0) {
    for (int x0 = 0; x0 < w; ++x0) {
      if (seen[size_t(y0) * w + x0] || !near(img.At(x0, y0))) continue;
      Patch patch{0, x0, x0, y0, y0};
      stack.assign(1, {x0, y0});
      seen[size_t(y0) * w + x0] = 1;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        ++patch.count;
        patch.minX = std::min(patch.minX, x), patch.maxX = std::max(patch.maxX, x);
        patch.minY = std::min(patch.minY, y), patch.maxY = std::max(patch.maxY, y);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[size_t(ny) * w + nx]) continue;
          if (!near(img.At(nx, ny))) continue;
          seen[size_t(ny) * w + nx] = 1;
          stack.emplace_back(nx, ny);
        }
      }
      if (patch.count > best.count) best = patch;
    }
  }
  return best;
}

// The first level's start in the real window: each hoop's badge is drawn in
// its fill colour (unlit, facing the camera, in front of its hoop), and its
// rim or ring stands out 3:1 against the pixels actually around it, for a
// normal eye and under each simulated deficiency.
TEST_F(StarPalette, EveryBadgeStandsOutInTheFirstLevelsWindow) {
  if (!HaveDisplay() && !HaveXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
  const std::string app = BuildDir() + "/app/hoopfling";
  const std::string png = testing::TempDir() + "/hf_badges_level_start.png";
  std::filesystem::remove(png);
  std::string out;
  ASSERT_EQ(RunWithDisplay("'" + app + "' --screenshot '" + png +
                               "' --scene Challenge01,Environment --seconds 1",
                           out),
            0)
      << out;
  const Image shot = Image::LoadPng(png);
  ASSERT_FALSE(shot.empty()) << out;
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE("the " + std::to_string(v + 1) + "-star badge");
    const Patch fill = LargestPatch(shot, p.fill[v], 3);
    // A badge of 1.4 m seen from the levels' camera distances spans some
    // 60 px at 720 rows; its fill is most of that.
    ASSERT_GT(fill.count, 600) << "no badge drawn in its fill colour";
    const float cx = 0.5f * float(fill.minX + fill.maxX), cy = 0.5f * float(fill.minY + fill.maxY);
    // The fill's radius is 0.385 of the sprite, its white rim's 0.49.
    const float outside = 0.5f * float(fill.maxX - fill.minX) * (0.49f / 0.385f) * 1.2f;
    std::vector<Color> around;
    for (int k = 0; k < 48; ++k) {
      const float a = 2 * 3.14159265f * float(k) / 48;
      around.push_back(
          shot.At(int(cx + outside * std::cos(a)), int(cy + outside * std::sin(a))).ToColor());
    }
    ForEachVision([&](std::string_view vision, auto see) {
      for (size_t k = 0; k < around.size(); ++k) {
        const Color bg = see(around[k]);
        const float best = std::max(ColorVision::ContrastRatio(see(p.rim), bg),
                                    ColorVision::ContrastRatio(see(p.ring), bg));
        EXPECT_GE(best, kGraphic) << vision << ", at angle step " << k;
      }
    });
  }
}

}  // namespace
}  // namespace hf::test
