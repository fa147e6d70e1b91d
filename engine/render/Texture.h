// A texture: an Image plus how it is sampled. The renderer uploads the pixels
// the first time the texture is drawn with GL and again after MarkChanged().
// Single-channel textures (the font atlas) are sampled as white with the
// channel as alpha, so text and sprites share one shader.
#pragma once

#include <memory>
#include <string>

#include "engine/render/GpuResource.h"
#include "engine/render/Image.h"

namespace hf {

class Texture {
 public:
  enum class Filter { Nearest, Linear };
  enum class Wrap { Clamp, Repeat };
  enum class Format { Rgba8, Alpha8 };

  Texture() = default;
  explicit Texture(Image image, Filter filter = Filter::Linear, Wrap wrap = Wrap::Clamp);
  /// An Alpha8 texture from one byte per pixel, rows bottom-up.
  static std::shared_ptr<Texture> FromAlpha(int width, int height, std::vector<uint8_t> alpha);
  /// Loads a PNG; null (logged) when it cannot be read.
  static std::shared_ptr<Texture> LoadPng(const std::string& path, Filter filter = Filter::Linear,
                                          Wrap wrap = Wrap::Clamp);
  /// A shared 1x1 white texture: "no texture" for shaders that always sample.
  static const std::shared_ptr<Texture>& White();

  int width() const { return format_ == Format::Alpha8 ? alphaWidth_ : image_.width(); }
  int height() const { return format_ == Format::Alpha8 ? alphaHeight_ : image_.height(); }
  Format format() const { return format_; }
  Filter filter() const { return filter_; }
  Wrap wrap() const { return wrap_; }
  bool mipmaps() const { return mipmaps_; }
  void SetMipmaps(bool on) { mipmaps_ = on; }
  /// A texture coordinate that samples as opaque white, with its filtering
  /// neighbours white too, so untextured 2D quads can share this texture's
  /// draw (the font atlas keeps one). Only meaningful when hasWhiteUv().
  bool hasWhiteUv() const { return hasWhiteUv_; }
  Vec2 whiteUv() const { return whiteUv_; }
  void SetWhiteUv(Vec2 uv) {
    whiteUv_ = uv;
    hasWhiteUv_ = true;
  }
  const Image& image() const { return image_; }
  Image& image() { return image_; }
  const std::vector<uint8_t>& alpha() const { return alpha_; }

  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  GpuResource& gpu() const { return gpu_; }

 private:
  Image image_;
  std::vector<uint8_t> alpha_;
  int alphaWidth_ = 0, alphaHeight_ = 0;
  Format format_ = Format::Rgba8;
  Filter filter_ = Filter::Linear;
  Wrap wrap_ = Wrap::Clamp;
  bool mipmaps_ = false;
  bool hasWhiteUv_ = false;
  Vec2 whiteUv_;
  uint64_t version_ = 1;
  mutable GpuResource gpu_;
};

}  // namespace hf
