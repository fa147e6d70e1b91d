// Gradient: a colour over 0..1 made of colour keys (rgb) and alpha keys,
// each list blended on its own. In Blend mode the colour between two keys is
// the linear mix; in Fixed mode it is the colour of the next key at or after
// the time (a stepped ramp). Outside the keys the first or last key holds.
// Without colour keys the colour is white, without alpha keys alpha is 1.
//
// JSON: {"mode": "blend" | "fixed",
//        "colorKeys": [{"time": 0, "color": "#ff0000"}, ...],
//        "alphaKeys": [{"time": 0, "alpha": 1}, ...]}
// (colours as FieldCodec<Color> reads them; their alpha is ignored).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/FieldCodec.h"

namespace hf {

struct GradientColorKey {
  Color color;
  float time = 0;
  bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend, Fixed };

/// 8 bits per channel, for vertex colours.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
  /// Rounds each channel of `c` (clamped to 0..1) to 0..255.
  static Color32 From(Color c);
};

class Gradient {
 public:
  Gradient() = default;
  /// Keys in any order; each list is sorted by time.
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);
  /// From colour `a` (its alpha included) at 0 to colour `b` at 1.
  static Gradient TwoColor(Color a, Color b);

  Color Evaluate(float t) const;

  GradientMode mode = GradientMode::Blend;
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

template <>
struct FieldCodec<Gradient> {
  static bool Read(const Json& j, Gradient& g, ReadContext& ctx);
  static Json Write(const Gradient& g, WriteContext& ctx);
};

}  // namespace hf
