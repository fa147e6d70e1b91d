#include "engine/render/Batch2D.h"

#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {

void Batch2D::Begin(Vec2 screenSize) {
  screen_ = screenSize;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

uint32_t Batch2D::Reserve(const Texture* texture) {
  if (!texture) texture = Texture::White().get();
  bool clipped = !clips_.empty();
  Rect clip = clipped ? clips_.back() : Rect{};
  if (commands_.empty() || commands_.back().texture != texture ||
      commands_.back().clipped != clipped || (clipped && !(commands_.back().clip == clip))) {
    commands_.push_back({texture, clip, clipped, uint32_t(indices_.size()), 0});
  }
  return uint32_t(vertices_.size());
}

void Batch2D::Commit() {
  if (!commands_.empty()) {
    commands_.back().indexCount = uint32_t(indices_.size()) - commands_.back().firstIndex;
  }
}

void Batch2D::Quad(Rect r, Rect uv, Color c) {
  uint32_t b = uint32_t(vertices_.size());
  vertices_.push_back({{r.x, r.y}, {uv.x, uv.y}, c});
  vertices_.push_back({{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, c});
  vertices_.push_back({{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, c});
  vertices_.push_back({{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, c});
  indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  Commit();
}

void Batch2D::DrawRect(Rect r, Color color) {
  DrawSprite(r, nullptr, color);
}

void Batch2D::DrawSprite(Rect r, const Texture* texture, Color tint, Rect uv) {
  if (r.width <= 0 || r.height <= 0) return;
  Reserve(texture);
  Quad(r, uv, tint);
}

void Batch2D::DrawRoundedRect(Rect r, Color color, float radius, int cornerSegments) {
  radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
  if (radius <= 0.5f || cornerSegments < 1) return DrawRect(r, color);
  if (r.width <= 0 || r.height <= 0) return;
  int n = cornerSegments;
  // A fan from the centre over 4 * (n + 1) rim points.
  size_t rim = size_t(4 * (n + 1));
  uint32_t b = Reserve(nullptr);
  Vec2 c = r.Center();
  vertices_.push_back({c, {0.5f, 0.5f}, color});
  const Vec2 centres[4] = {{r.x + r.width - radius, r.y + r.height - radius},
                           {r.x + radius, r.y + r.height - radius},
                           {r.x + radius, r.y + radius},
                           {r.x + r.width - radius, r.y + radius}};
  for (int q = 0; q < 4; ++q) {
    for (int i = 0; i <= n; ++i) {
      float a = (q + float(i) / n) * 0.5f * kPi;
      Vec2 p = centres[q] + Vec2{std::cos(a), std::sin(a)} * radius;
      vertices_.push_back({p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}, color});
    }
  }
  for (uint32_t i = 0; i < rim; ++i) {
    indices_.insert(indices_.end(), {b, b + 1 + i, b + 1 + uint32_t((i + 1) % rim)});
  }
  Commit();
}

void Batch2D::DrawNineSlice(Rect r, const Texture* texture, NineSlice s, Color tint) {
  if (!texture || texture->width() == 0 || texture->height() == 0)
    return DrawSprite(r, texture, tint);
  if (r.width <= 0 || r.height <= 0) return;
  float tw = float(texture->width()), th = float(texture->height());
  // Borders shrink evenly when the rectangle is smaller than the two of them.
  float kx = std::min(1.0f, r.width / std::max(1e-6f, s.left + s.right));
  float ky = std::min(1.0f, r.height / std::max(1e-6f, s.bottom + s.top));
  float xs[4] = {r.x, r.x + s.left * kx, r.x + r.width - s.right * kx, r.x + r.width};
  float ys[4] = {r.y, r.y + s.bottom * ky, r.y + r.height - s.top * ky, r.y + r.height};
  float us[4] = {0, s.left / tw, 1 - s.right / tw, 1};
  float vs[4] = {0, s.bottom / th, 1 - s.top / th, 1};
  Reserve(texture);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      Quad(cell, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, tint);
    }
  }
}

void Batch2D::DrawText(Rect box, std::string_view text, const TextStyle& style) {
  text_.Layout(text, style, box);
  for (const GlyphQuad& q : text_.quads()) {
    Reserve(q.font->texture().get());
    // Atlas v runs top-down; flip so the glyph stands upright.
    Quad(q.rect, {q.u0, q.v1, q.u1 - q.u0, q.v0 - q.v1}, q.color);
  }
}

void Batch2D::DrawTriangles(const Vertex2D* v, size_t vertexCount, const uint32_t* idx,
                            size_t indexCount, const Texture* texture) {
  if (indexCount == 0) return;
  uint32_t b = Reserve(texture);
  vertices_.insert(vertices_.end(), v, v + vertexCount);
  for (size_t i = 0; i < indexCount; ++i) {
    if (idx[i] >= vertexCount) {
      HF_LOG_ERROR("2D triangles: index {} is past the {} vertices given; drawn as 0", idx[i],
                   vertexCount);
      indices_.push_back(b);
      continue;
    }
    indices_.push_back(b + idx[i]);
  }
  Commit();
}

void Batch2D::PushClip(Rect r) {
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    float x1 = std::min(r.x + r.width, c.x + c.width),
          y1 = std::min(r.y + r.height, c.y + c.height);
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void Batch2D::PopClip() {
  HF_FAIL_IF(clips_.empty(), "Batch2D::PopClip without a matching PushClip");
  clips_.pop_back();
}

}  // namespace hf
