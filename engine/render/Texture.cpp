/*
 * Creates textures from an image, from single-channel bytes, from a PNG or as one shared white
 * pixel. The factories fail differently: LoadPng returns null, while FromAlpha returns an empty
 * texture, so its result can be used without a null check.
 */
#include "engine/render/Texture.h"
#include "engine/core/Fail.h"

#include "engine/core/Log.h"

namespace hf {

Texture::Texture(Image image, Filter filter, Wrap wrap)
    : image_(std::move(image)), filter_(filter), wrap_(wrap) {}

std::shared_ptr<Texture> Texture::FromAlpha(int width, int height, std::vector<uint8_t> alpha) {
  auto t = std::make_shared<Texture>();
  // The cast widens the product before multiplying, so large sizes do not overflow int.
  HF_FAIL_IF_V(alpha.size() != size_t(width) * height, t,
               "alpha texture {}x{} given {} bytes; left empty", width, height, alpha.size());
  t->format_ = Format::Alpha8;
  t->alphaWidth_ = width;
  t->alphaHeight_ = height;
  t->alpha_ = std::move(alpha);
  return t;
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, Filter filter, Wrap wrap) {
  Image img = Image::LoadPng(path);
  if (img.empty()) return nullptr;
  return std::make_shared<Texture>(std::move(img), filter, wrap);
}

const std::shared_ptr<Texture>& Texture::White() {
  // The pointer is never deleted, so the texture outlives static destruction at exit.
  static const auto* white =
      new std::shared_ptr<Texture>(std::make_shared<Texture>(Image::Solid(1, 1, Color::White())));
  return *white;
}

}  // namespace hf
