/*
 * Simulates dichromatic vision and measures contrast, both in linear light. Simulation decodes
 * sRGB with ToLinear, multiplies by the matrix that MatrixOf picks and encodes the clamped result
 * with ToSrgb; the image overload replaces the per-channel decode with a lookup table.
 * ContrastRatio uses the same decode through RelativeLuminance. No state is kept between calls.
 */
#include "engine/render/ColorVision.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hf {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Rows give the simulated linear r, g, b from the original linear r, g, b.
const Matrix& MatrixOf(Dichromacy d) {
  // Each row sums to about 1, so greys stay grey and white stays white: 0.152286 + 1.052583 -
  // 0.204868 = 1.000001.
  static constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                                       {0.114503f, 0.786281f, 0.099216f},
                                       {-0.003882f, -0.048116f, 1.051998f}}};
  static constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                         {0.280085f, 0.672501f, 0.047413f},
                                         {-0.011820f, 0.042940f, 0.968881f}}};
  static constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                                       {-0.078411f, 0.930809f, 0.147602f},
                                       {0.004733f, 0.691367f, 0.303900f}}};
  switch (d) {
    case Dichromacy::Protanopia:
      return kProtanopia;
    case Dichromacy::Deuteranopia:
      return kDeuteranopia;
    case Dichromacy::Tritanopia:
      break;
  }
  return kTritanopia;
}

// The clamp is needed because rows hold negative weights and weights above one: pure green under
// protanopia gives red 1.052583, cut to 1, and blue -0.048116, raised to 0.
std::array<float, 3> Apply(const Matrix& m, std::array<float, 3> v) {
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0f, 1.0f);
  return out;
}

}  // namespace

std::string_view ColorVision::Name(Dichromacy d) {
  switch (d) {
    case Dichromacy::Protanopia:
      return "protanopia";
    case Dichromacy::Deuteranopia:
      return "deuteranopia";
    case Dichromacy::Tritanopia:
      break;
  }
  return "tritanopia";
}

float ColorVision::ToLinear(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}

// The branches meet at the same point as those of ToLinear, since 0.0031308 * 12.92 is about
// 0.04045.
float ColorVision::ToSrgb(float l) {
  l = std::clamp(l, 0.0f, 1.0f);
  return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}

Color ColorVision::Simulate(Color c, Dichromacy d) {
  auto v = Apply(MatrixOf(d), {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)});
  return {ToSrgb(v[0]), ToSrgb(v[1]), ToSrgb(v[2]), c.a};
}

void ColorVision::Simulate(Image& image, Dichromacy d) {
  // A screenshot has a million pixels but only 256 levels per channel.
  std::array<float, 256> linear{};
  for (int i = 0; i < 256; ++i) linear[size_t(i)] = ToLinear(float(i) / 255.0f);
  const Matrix& m = MatrixOf(d);
  // ToSrgb stays within 0 to 1, so the result fits a byte; rounding instead of truncating keeps
  // small float errors from darkening a level by one.
  auto back = [](float l) { return uint8_t(std::lround(ToSrgb(l) * 255.0f)); };
  for (Rgba8& p : image.pixels()) {
    auto v = Apply(m, {linear[p.r], linear[p.g], linear[p.b]});
    p.r = back(v[0]);
    p.g = back(v[1]);
    p.b = back(v[2]);
  }
}

float ColorVision::RelativeLuminance(Color c) {
  return 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
}

float ColorVision::ContrastRatio(Color a, Color b) {
  float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

}  // namespace hf
