// ColorVision: how colours look to a viewer with one of the three common
// dichromacies, and how far apart two colours are in lightness.
//
// Simulate() applies the simulation matrices of Machado, Oliveira and
// Fernandes (2009) at full severity to linear RGB: sRGB in, sRGB out,
// clamped to 0..1, alpha untouched. An image is simulated in place, pixel by
// pixel. ContrastRatio() is the WCAG 2 contrast ratio of the two colours'
// relative luminances (1 for equal colours, 21 for black on white); alpha is
// ignored, so blend a translucent colour over its background first.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace hf {

enum class Dichromacy { Protanopia, Deuteranopia, Tritanopia };

class ColorVision {
 public:
  static constexpr std::array<Dichromacy, 3> kAll{Dichromacy::Protanopia, Dichromacy::Deuteranopia,
                                                  Dichromacy::Tritanopia};

  /// "protanopia", "deuteranopia" or "tritanopia": for file names and messages.
  static std::string_view Name(Dichromacy d);
  static Color Simulate(Color c, Dichromacy d);
  static void Simulate(Image& image, Dichromacy d);

  static float ToLinear(float srgb);
  static float ToSrgb(float linear);
  /// WCAG 2 relative luminance, 0 (black) to 1 (white).
  static float RelativeLuminance(Color c);
  /// (lighter + 0.05) / (darker + 0.05): 1 to 21, whichever colour is lighter.
  static float ContrastRatio(Color a, Color b);
};

}  // namespace hf
