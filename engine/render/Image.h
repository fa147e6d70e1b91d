// An RGBA8 image on the CPU, rows stored bottom-up (row 0 is the bottom, as
// GL and the pointer coordinates have it). Loaded from PNG with stb_image,
// made in code (Solid, Gradient, or by writing pixels), written to PNG with
// stb_image_write. Failures are logged and leave an empty image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hf {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {0, 0, 0, 0});

  static Image LoadPng(const std::string& path);
  static Image FromPngMemory(const uint8_t* data, size_t size);
  static Image Solid(int width, int height, Color color);
  /// Vertical gradient from `bottom` (row 0) to `top`.
  static Image Gradient(int width, int height, Color bottom, Color top);

  /// Writes a PNG; returns false (and logs) on failure or for an empty image.
  bool WritePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  /// Pixel at column x, row y from the bottom; out of range reads transparent black.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
  std::vector<Rgba8>& pixels() { return pixels_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  /// Resizes (contents undefined after a size change) without freeing capacity.
  void Resize(int width, int height);
  /// Swaps row order (top-down <-> bottom-up) in place.
  void FlipRows();

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace hf
