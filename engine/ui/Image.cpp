/*
 * Draws a tinted rectangle that may be textured, rounded, nine-sliced or partly filled. Draw
 * settles the colour and texture, then either issues one batch call or hands over to DrawSliced or
 * DrawFilled. Sprite names resolve through one map shared by the images, filled by RegisterSprite
 * and by files loaded on first use. Each image also keeps its last lookup, so a steady frame does
 * not search that map.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace hf::ui {

HF_COMPONENT(Image);

void Image::Describe(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      // Not "type": that key names the component type in scene data.
      .Field("imageType", &Image::type)
      .Field("border", &Image::border)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise);
}

namespace {
// Leaked on purpose: textures must outlive static destructors (their GPU
// names go to a queue that static destruction may already have freed).
std::unordered_map<std::string, std::shared_ptr<Texture>>& Sprites() {
  static auto* sprites = new std::unordered_map<std::string, std::shared_ptr<Texture>>();
  return *sprites;
}
}  // namespace

void Image::RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture) {
  // Register a name before an image first draws it: an image holds on to what it resolved until
  // its `sprite` changes.
  Sprites()[name] = std::move(texture);
}

std::shared_ptr<Texture> Image::FindSprite(const std::string& name) {
  auto& sprites = Sprites();
  auto it = sprites.find(name);
  if (it != sprites.end()) return it->second;
  std::string file = "sprites/" + name + ".png";
  std::shared_ptr<Texture> tex;
  if (Resources::Exists(file))
    tex = Texture::LoadPng(Resources::PathOf(file));
  else
    HF_LOG_ERROR("Image: no sprite \"{}\" (neither registered nor {})", name, file);
  sprites[name] = tex;  // a miss is remembered too, so it is logged once
  return tex;
}

const Texture* Image::ResolvedTexture() const {
  if (texture) return texture.get();
  if (sprite.empty()) return nullptr;
  // resolvedName_ starts empty and an empty sprite has returned above, so the first real name is
  // looked up. A miss leaves resolved_ null and is not retried while the name stays the same.
  if (sprite != resolvedName_) {
    resolvedName_ = sprite;
    resolved_ = FindSprite(sprite);
  }
  return resolved_.get();
}

void Image::Draw(Batch2D& batch, const GraphicDraw& d) {
  Color c = DrawColor(d);
  // Tested before the texture is resolved, so an invisible image does not load its file.
  if (c.a <= 0) return;
  const Texture* tex = ResolvedTexture();
  // Filled comes before the null check because DrawFilled copes without a texture, while
  // DrawSliced needs a real one.
  if (type == ImageType::Filled) {
    DrawFilled(batch, d, tex, c);
    return;
  }
  if (!tex) {
    if (cornerRadius > 0)
      batch.DrawRoundedRect(d.rect, c, cornerRadius * d.pixelScale);
    else
      batch.DrawRect(d.rect, c);
    return;
  }
  if (type == ImageType::Sliced) {
    DrawSliced(batch, d, *tex, c);
    return;
  }
  batch.DrawSprite(d.rect, tex, c);
}

void Image::DrawSliced(Batch2D& batch, const GraphicDraw& d, const Texture& tex, Color c) {
  const Rect& r = d.rect;
  float tw = float(std::max(1, tex.width())), th = float(std::max(1, tex.height()));
  // One texture pixel of border is one canvas unit, so borders scale with the UI;
  // they shrink evenly when the rectangle is too small for both.
  float l = border.left * d.pixelScale, rr = border.right * d.pixelScale;
  float b = border.bottom * d.pixelScale, t = border.top * d.pixelScale;
  // Borders of 30 and 30 in a width of 40 give kx = 40 / 60, so each shrinks to 20 and the middle
  // column vanishes.
  float kx = l + rr > r.width && l + rr > 0 ? r.width / (l + rr) : 1;
  float ky = b + t > r.height && b + t > 0 ? r.height / (b + t) : 1;
  float xs[4] = {r.x, r.x + l * kx, r.x + r.width - rr * kx, r.x + r.width};
  float ys[4] = {r.y, r.y + b * ky, r.y + r.height - t * ky, r.y + r.height};
  // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole artwork.
  float us[4] = {0, border.left / tw, 1 - border.right / tw, 1};
  float vs[4] = {0, border.bottom / th, 1 - border.top / th, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Drops the empty parts left by a zero border or a squeezed-out middle.
      if (part.width <= 0 || part.height <= 0) continue;
      batch.DrawSprite(part, &tex, c, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
    }
}

void Image::DrawFilled(Batch2D& batch, const GraphicDraw& d, const Texture* tex, Color c) {
  float f = Clamp01(fillAmount);
  if (f <= 0) return;
  const Rect& r = d.rect;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    // The texture window is cut along with the rectangle, so the picture is revealed rather than
    // squashed. With width 200, amount 0.25 and origin 1, the part starts 150 in, is 50 wide, and
    // samples from u = 0.75.
    Rect part = r, uv{0, 0, 1, 1};
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * f;
      uv.width = f;
      if (fillOrigin == 1) {
        part.x = r.x + r.width - part.width;
        uv.x = 1 - f;
      }
    } else {
      part.height = r.height * f;
      uv.height = f;
      if (fillOrigin == 1) {
        part.y = r.y + r.height - part.height;
        uv.y = 1 - f;
      }
    }
    if (tex)
      batch.DrawSprite(part, tex, c, uv);
    else
      batch.DrawRect(part, c);
    return;
  }
  // Radial: a fan from the centre, starting at the top.
  constexpr int kSegments = 48;
  // Segments follow the amount: 0.5 gives 24, and 0.01 still gives 1. The clamp above keeps n
  // within kSegments, which the fixed arrays rely on.
  int n = std::max(1, int(std::ceil(kSegments * f)));
  Vertex2D verts[kSegments + 2];
  uint32_t idx[kSegments * 3];
  Vec2 center = r.Center();
  auto at = [&](float t) {
    // t is a fraction of a full turn: clockwise, 0.25 gives angle 0, the middle of the right edge.
    float angle = kPi * 0.5f + (fillClockwise ? -1.0f : 1.0f) * t * 2.0f * kPi;
    // Walk the rectangle's outline by projecting the direction onto it.
    float dx = std::cos(angle), dy = std::sin(angle);
    // Distance along the direction to the vertical edges, and below to the horizontal ones; the
    // nearer is hit first. The huge value stands for a direction that runs parallel and never
    // meets them.
    float sx = std::abs(dx) > 1e-6f ? (r.width * 0.5f) / std::abs(dx) : 1e30f;
    float sy = std::abs(dy) > 1e-6f ? (r.height * 0.5f) / std::abs(dy) : 1e30f;
    float s = std::min(sx, sy);
    Vec2 p{center.x + dx * s, center.y + dy * s};
    Vec2 uv{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
    return Vertex2D{p, uv, c};
  };
  verts[0] = {center, {0.5f, 0.5f}, c};
  // n segments need n + 1 rim points; at a full turn the last falls on the first and closes the
  // fan.
  for (int i = 0; i <= n; ++i) verts[i + 1] = at(f * float(i) / float(n));
  for (int i = 0; i < n; ++i) {
    idx[i * 3] = 0;
    idx[i * 3 + 1] = uint32_t(i + 1);
    idx[i * 3 + 2] = uint32_t(i + 2);
  }
  batch.DrawTriangles(verts, size_t(n + 2), idx, size_t(n * 3), tex);
}

}  // namespace hf::ui
