/*
 * Collects 2D shapes into one vertex array, one index array and a list of commands, each a range
 * of indices with its texture and clip. Every shape goes through the same bracket: Reserve marks
 * where the arrays end, the shape appends its geometry, and Commit measures it and either widens
 * the last command or adds one. The clip that counts is the one on top of the stack at Commit.
 * Begin has to open each new batch, since nothing else here empties the arrays.
 */
#include "engine/render/Batch2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace hf {
namespace {

// Whether `clip` lets through every pixel of what lies in `bounds`. A pixel
// is drawn when its centre is covered, so what lies within the whole-pixel
// scissor box loses nothing to it.
bool Within(Rect bounds, Rect clip) {
  const PixelBox s = ScissorBox(clip);
  return bounds.x >= float(s.x) && bounds.y >= float(s.y) &&
         bounds.x + bounds.width <= float(s.x + s.width) &&
         bounds.y + bounds.height <= float(s.y + s.height);
}

}  // namespace

// Floor rather than a cast, so that -0.5 becomes -1 and not 0. The size is rounded by itself: x
// 10.5 with width 20.2 gives x 10 and width 21.
PixelBox ScissorBox(Rect clip) {
  return {int(std::floor(clip.x)), int(std::floor(clip.y)), int(std::ceil(clip.width)),
          int(std::ceil(clip.height))};
}

void Batch2D::Begin(Vec2 screenSize) {
  screen_ = screenSize;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

uint32_t Batch2D::Reserve(const Texture* texture) {
  // Null turns into the white texture here, so Commit and Join compare real textures and a command
  // never holds null.
  drawTexture_ = texture ? texture : Texture::White().get();
  drawVertex_ = uint32_t(vertices_.size());
  drawIndex_ = uint32_t(indices_.size());
  return drawVertex_;
}

void Batch2D::Commit() {
  const auto indexCount = uint32_t(indices_.size()) - drawIndex_;
  if (indexCount == 0) return;
  float x0 = vertices_[drawVertex_].position.x, x1 = x0;
  float y0 = vertices_[drawVertex_].position.y, y1 = y0;
  for (size_t v = drawVertex_ + 1; v < vertices_.size(); ++v) {
    const Vec2 p = vertices_[v].position;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const Rect bounds{x0, y0, x1 - x0, y1 - y0};
  const bool clipped = !clips_.empty();
  const Rect clip = clipped ? clips_.back() : Rect{};
  // A clip that would cut nothing is dropped at this point, which leaves the command open to later
  // calls under other clips.
  const bool cut = clipped && !Within(bounds, clip);
  if (!commands_.empty() && Join(commands_.back(), drawTexture_, bounds, cut, clip)) {
    commands_.back().indexCount += indexCount;
    return;
  }
  commands_.push_back(
      {drawTexture_, cut ? clip : Rect{}, cut, drawIndex_, indexCount, drawVertex_, bounds});
}

bool Batch2D::Join(Command& last, const Texture* texture, Rect bounds, bool cut, Rect clip) {
  // The clip: every call in a command is either uncut by the command's clip
  // or cut by that same clip, so one scissor serves them all.
  bool adoptClip = false;
  if (cut) {
    // A command without a clip can take this one on only if its earlier calls would lose nothing
    // to it, which its bounds tell. One that has a clip needs the same scissor box, so clips that
    // differ by fractions of a pixel can still match.
    if (last.clipped ? !(ScissorBox(last.clip) == ScissorBox(clip)) : !Within(last.bounds, clip))
      return false;
    adoptClip = !last.clipped;
  } else if (last.clipped && !Within(bounds, last.clip)) {
    return false;
  }
  // The texture.
  const Texture* white = Texture::White().get();
  if (texture == last.texture) {
  } else if (texture == white && last.texture->hasWhiteUv()) {
    const Vec2 uv = last.texture->whiteUv();
    // The vertices of this call are already in the array, so switching texture means rewriting
    // their coordinates.
    for (size_t v = drawVertex_; v < vertices_.size(); ++v) vertices_[v].uv = uv;
  } else if (last.texture == white && texture->hasWhiteUv()) {
    // A run of untextured calls takes on the texture that follows it.
    const Vec2 uv = texture->whiteUv();
    // The run from firstVertex to drawVertex_ is the whole of the last command, all of it drawn
    // with white so far.
    for (uint32_t v = last.firstVertex; v < drawVertex_; ++v) vertices_[v].uv = uv;
    last.texture = texture;
  } else {
    return false;
  }
  // Left until the texture has passed too, because a refused call must leave the last command as
  // it was.
  if (adoptClip) {
    last.clip = clip;
    last.clipped = true;
  }
  // The bounds must cover every call in the command, as later clip tests rely on them. x 0 width
  // 10 joined with x 30 width 5 gives x 0 width 35.
  const float x0 = std::min(last.bounds.x, bounds.x), y0 = std::min(last.bounds.y, bounds.y);
  const float x1 = std::max(last.bounds.x + last.bounds.width, bounds.x + bounds.width);
  const float y1 = std::max(last.bounds.y + last.bounds.height, bounds.y + bounds.height);
  last.bounds = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Corners run counter-clockwise from the bottom left (y up), and the two triangles share the
// diagonal: with b = 8 the indices are 8, 9, 10 and 8, 10, 11. A uv of negative height flips the
// picture, which DrawText uses.
void Batch2D::Quad(Rect r, Rect uv, Color c) {
  uint32_t b = uint32_t(vertices_.size());
  vertices_.push_back({{r.x, r.y}, {uv.x, uv.y}, c});
  vertices_.push_back({{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, c});
  vertices_.push_back({{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, c});
  vertices_.push_back({{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, c});
  indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void Batch2D::DrawRect(Rect r, Color color) {
  DrawSprite(r, nullptr, color);
}

void Batch2D::DrawSprite(Rect r, const Texture* texture, Color tint, Rect uv) {
  if (r.width <= 0 || r.height <= 0) return;
  Reserve(texture);
  Quad(r, uv, tint);
  Commit();
}

void Batch2D::DrawRoundedRect(Rect r, Color color, float radius, int cornerSegments) {
  // A 100 by 20 rectangle asked for radius 30 gets 10, so opposite corners never overlap.
  radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
  if (radius <= 0.5f || cornerSegments < 1) return DrawRect(r, color);
  if (r.width <= 0 || r.height <= 0) return;
  int n = cornerSegments;
  // A fan from the centre over 4 * (n + 1) rim points.
  size_t rim = size_t(4 * (n + 1));
  uint32_t b = Reserve(nullptr);
  Vec2 c = r.Center();
  vertices_.push_back({c, {0.5f, 0.5f}, color});
  // Top right, top left, bottom left, bottom right: the order in which the angle below sweeps the
  // quarter turns.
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
    // The remainder closes the fan, joining the last rim point to the first.
    indices_.insert(indices_.end(), {b, b + 1 + i, b + 1 + uint32_t((i + 1) % rim)});
  }
  Commit();
}

void Batch2D::DrawNineSlice(Rect r, const Texture* texture, NineSlice s, Color tint) {
  // Without a texture size the border fractions below would divide by zero.
  if (!texture || texture->width() == 0 || texture->height() == 0)
    return DrawSprite(r, texture, tint);
  if (r.width <= 0 || r.height <= 0) return;
  float tw = float(texture->width()), th = float(texture->height());
  // Borders shrink evenly when the rectangle is smaller than the two of them.
  float kx = std::min(1.0f, r.width / std::max(1e-6f, s.left + s.right));
  float ky = std::min(1.0f, r.height / std::max(1e-6f, s.bottom + s.top));
  float xs[4] = {r.x, r.x + s.left * kx, r.x + r.width - s.right * kx, r.x + r.width};
  float ys[4] = {r.y, r.y + s.bottom * ky, r.y + r.height - s.top * ky, r.y + r.height};
  // These use the full borders even when the drawn ones shrank, so a corner is squeezed and not
  // cropped.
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
  Commit();
}

void Batch2D::DrawText(Rect box, std::string_view text, const TextStyle& style) {
  text_.Layout(text, style, box);
  // Each glyph is a call of its own, because its font decides the texture and its own bounds
  // decide whether the clip cuts it. Neighbours from one atlas still join in Commit.
  for (const GlyphQuad& q : text_.quads()) {
    Reserve(q.font->texture().get());
    // Atlas v runs top-down; flip so the glyph stands upright.
    Quad(q.rect, {q.u0, q.v1, q.u1 - q.u0, q.v0 - q.v1}, q.color);
    Commit();
  }
}

void Batch2D::DrawTriangles(const Vertex2D* v, size_t vertexCount, const uint32_t* idx,
                            size_t indexCount, const Texture* texture) {
  if (indexCount == 0) return;
  uint32_t b = Reserve(texture);
  vertices_.insert(vertices_.end(), v, v + vertexCount);
  // Indices are rebased onto the shared array: with b = 40, index 2 becomes 42. One past the given
  // vertices would reach beyond this call's own, so it is replaced by the first vertex, which
  // keeps the triangles in threes.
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
    // x 0 to 100 with a push of x 80 width 50 leaves 80 to 100. Rectangles that don't meet give
    // size zero, never a negative one.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void Batch2D::PopClip() {
  HF_FAIL_IF(clips_.empty(), "Batch2D::PopClip without a matching PushClip");
  clips_.pop_back();
}

}  // namespace hf
