// Colour-vision simulation and contrast: the matrices keep neutral colours
// and collapse the right colour pairs, an image is simulated exactly as its
// colours are, and the contrast ratio matches the WCAG reference values.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ColorVision.h"

namespace hf {
namespace {

// Cosine of the angle between two colours in linear RGB: near 1 when they
// differ in lightness only (the same hue and saturation).
float SameHue(Color a, Color b) {
  const float la[] = {ColorVision::ToLinear(a.r), ColorVision::ToLinear(a.g),
                      ColorVision::ToLinear(a.b)};
  const float lb[] = {ColorVision::ToLinear(b.r), ColorVision::ToLinear(b.g),
                      ColorVision::ToLinear(b.b)};
  float dot = 0, na = 0, nb = 0;
  for (int i = 0; i < 3; ++i) dot += la[i] * lb[i], na += la[i] * la[i], nb += lb[i] * lb[i];
  return dot / std::sqrt(na * nb);
}

TEST(ColorVision, GreysStayGreyUnderEveryDeficiency) {
  for (Dichromacy d : ColorVision::kAll) {
    for (float v : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
      const Color s = ColorVision::Simulate({v, v, v, 0.25f}, d);
      EXPECT_NEAR(s.r, v, 2e-3f) << ColorVision::Name(d) << " " << v;
      EXPECT_NEAR(s.g, v, 2e-3f) << ColorVision::Name(d) << " " << v;
      EXPECT_NEAR(s.b, v, 2e-3f) << ColorVision::Name(d) << " " << v;
      EXPECT_EQ(s.a, 0.25f) << "alpha is left alone";
    }
  }
}

// Red and green are the classic confusion of the red-green deficiencies; a
// tritanope, missing the blue cones, still tells them apart.
TEST(ColorVision, RedAndGreenCollapseOnlyForRedGreenDeficiencies) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  struct Case {
    Dichromacy d;
    bool confused;
  };
  for (Case c : {Case{Dichromacy::Protanopia, true}, Case{Dichromacy::Deuteranopia, true},
                 Case{Dichromacy::Tritanopia, false}}) {
    const float cosine =
        SameHue(ColorVision::Simulate(red, c.d), ColorVision::Simulate(green, c.d));
    if (c.confused)
      EXPECT_GT(cosine, 0.99f) << ColorVision::Name(c.d);
    else
      EXPECT_LT(cosine, 0.5f) << ColorVision::Name(c.d);
  }
}

TEST(ColorVision, AnImageIsSimulatedPixelByPixel) {
  Image img(2, 1);
  img.Set(0, 0, {230, 80, 20, 255});
  img.Set(1, 0, {40, 160, 220, 100});
  for (Dichromacy d : ColorVision::kAll) {
    Image sim = img;
    ColorVision::Simulate(sim, d);
    for (int x = 0; x < 2; ++x) {
      const Rgba8 want = Rgba8::From(ColorVision::Simulate(img.At(x, 0).ToColor(), d));
      const Rgba8 got = sim.At(x, 0);
      EXPECT_NEAR(got.r, want.r, 1) << ColorVision::Name(d) << " " << x;
      EXPECT_NEAR(got.g, want.g, 1) << ColorVision::Name(d) << " " << x;
      EXPECT_NEAR(got.b, want.b, 1) << ColorVision::Name(d) << " " << x;
      EXPECT_EQ(got.a, img.At(x, 0).a);
    }
  }
}

TEST(ColorVision, ContrastRatioMatchesTheWcagReferences) {
  struct Case {
    uint32_t a, b;
    float ratio;
  };
  // #767676 is the lightest grey that keeps 4.5:1 on white.
  for (Case c : {Case{0x000000, 0xffffff, 21.0f}, Case{0xffffff, 0xffffff, 1.0f},
                 Case{0x767676, 0xffffff, 4.54f}, Case{0xffffff, 0x767676, 4.54f},
                 Case{0x777777, 0xffffff, 4.48f}}) {
    EXPECT_NEAR(ColorVision::ContrastRatio(Color::Hex(c.a), Color::Hex(c.b)), c.ratio, 0.01f)
        << std::hex << c.a << " on " << c.b;
  }
}

}  // namespace
}  // namespace hf
