/*
 * Moves pixels between PNG data, solid or gradient fills and a bottom-up RGBA8 array. Both loaders
 * ask stb_image for four channels and pass the buffer to one helper, which copies it, frees it and
 * flips the rows; writing turns the order round again while encoding. Negative sizes become zero,
 * so the array length matches width times height after construction and after Resize.
 */
#include "engine/render/Image.h"
#include "engine/core/Fail.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace hf {

Rgba8 Rgba8::From(Color c) {
  // Rounds to the nearest step instead of truncating, so 0.5 gives 127.5 and then 128. Clamping
  // first keeps the narrowing to 8 bits from wrapping.
  auto q = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(size_t(width_) * height_, fill) {}

namespace {
Image FromStb(unsigned char* data, int w, int h, const std::string& what) {
  HF_FAIL_IF_V(!data, {}, "cannot read image {}: {}", what, stbi_failure_reason());
  Image img(w, h);
  std::memcpy(img.pixels().data(), data, size_t(w) * h * 4);
  stbi_image_free(data);
  img.FlipRows();  // PNG rows are top-down
  return img;
}
}  // namespace

Image Image::LoadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  return FromStb(data, w, h, path);
}

Image Image::FromPngMemory(const uint8_t* bytes, size_t size) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
  return FromStb(data, w, h, "from memory");
}

Image Image::Solid(int width, int height, Color color) {
  return Image(width, height, Rgba8::From(color));
}

Image Image::Gradient(int width, int height, Color bottom, Color top) {
  Image img(width, height);
  for (int y = 0; y < img.height_; ++y) {
    // Dividing by height - 1 puts `top` exactly on the last row: 5 rows give 0, 0.25, 0.5, 0.75
    // and 1. A single row would divide by zero, so it takes `bottom`.
    float t = img.height_ > 1 ? float(y) / (img.height_ - 1) : 0.0f;
    Rgba8 c = Rgba8::From(Lerp(bottom, top, t));
    std::fill_n(img.pixels_.begin() + size_t(y) * img.width_, img.width_, c);
  }
  return img;
}

bool Image::WritePng(const std::string& path) const {
  // Has to come first: with no rows, the pointer to the last row below would lie before the array.
  HF_FAIL_IF_V(empty(), false, "cannot write {}: the image is empty", path);
  // stb writes top-down; pointing at the last row with a negative stride flips for free.
  const auto* last =
      reinterpret_cast<const uint8_t*>(pixels_.data() + size_t(height_ - 1) * width_);
  HF_FAIL_IF_V(!stbi_write_png(path.c_str(), width_, height_, 4, last, -width_ * 4), false,
               "cannot write {}: the file could not be written", path);
  return true;
}

Rgba8 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels_[size_t(y) * width_ + x];
}

void Image::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * width_ + x] = c;
}

void Image::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(size_t(width_) * height_);
}

void Image::FlipRows() {
  // Stops at half the height, or each pair would be swapped back. With 5 rows, 0 trades with 4 and
  // 1 with 3, while row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(pixels_.begin() + size_t(y) * width_, pixels_.begin() + size_t(y + 1) * width_,
                     pixels_.begin() + size_t(height_ - 1 - y) * width_);
  }
}

}  // namespace hf
