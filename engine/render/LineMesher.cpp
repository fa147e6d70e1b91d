/*
 * Expands a polyline into pairs of vertices, one on each side of every point kept, and joins
 * neighbouring pairs with two triangles. Screen lines are first cleaned of near-duplicate points
 * and shortened for the arrow head, then built in fixed stack arrays and handed over in one draw
 * call. World lines keep every input point and append to the mesh directly, taking their sideways
 * direction from the camera position.
 */
#include "engine/render/LineMesher.h"

#include <array>

namespace hf {
namespace {
Vec2 Perp(Vec2 d) {
  return {-d.y, d.x};
}
}  // namespace

void LineMesher::BuildScreenLine(std::span<const Vec2> in, const ScreenLineStyle& style,
                                 Batch2D& out) {
  // Work on at most this many points without allocating; longer lines are drawn in pieces.
  constexpr size_t kMax = 256;
  std::array<Vec2, kMax + 1> pts;  // one spare slot for the arrow tip
  size_t n = 0;
  for (const Vec2& p : in) {
    // Compares with the last point kept, not the previous input, so many tiny steps still add up
    // to a new point. The limit is 0.001 pixels, squared; it keeps the segment directions below
    // well defined.
    if (n > 0 && (p - pts[n - 1]).SqrLength() < 1e-6f) continue;
    if (n == kMax) break;
    pts[n++] = p;
  }
  if (n < 2 || style.width <= 0) return;

  float headLen = 0, headWidth = 0;
  if (style.arrowHead) {
    headLen = style.arrowLength > 0 ? style.arrowLength : 3 * style.width;
    headWidth = style.arrowWidth > 0 ? style.arrowWidth : 3 * style.width;
    // The body stops at the base of the head; drop points the head covers.
    Vec2 tip = pts[n - 1];
    // Points within the head's length of the tip are dropped by moving the tip down one slot. At
    // least two points stay, so a direction is left to aim the head.
    while (n > 2 && (tip - pts[n - 2]).Length() <= headLen) {
      pts[n - 2] = tip;
      --n;
    }
    Vec2 dir = (tip - pts[n - 2]).Normalized();
    float segLen = (tip - pts[n - 2]).Length();
    // A last segment shorter than the head shrinks the head to fit: with a width of 8 the default
    // is 24 pixels, but a 10 pixel line gets a 10 pixel head and a body of no length.
    headLen = std::min(headLen, segLen);
    pts[n - 1] = tip - dir * headLen;
    pts[n] = tip;  // remembered for the head, not part of the body
  }

  // Measured after the head has shortened the body, so a stretched texture reaches u = 1 at the
  // base of the head.
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += (pts[i] - pts[i - 1]).Length();
  float uScale = style.textureTiling > 0 ? 1.0f / (style.width * style.textureTiling)
                                         : (total > 0 ? 1.0f / total : 0.0f);
  float hw = style.width * 0.5f;

  std::array<Vertex2D, kMax * 2 + 3> verts;
  std::array<uint32_t, kMax * 6 + 3> idx;
  size_t nv = 0, ni = 0;
  float dist = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 dPrev = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : Vec2{};
    Vec2 dNext = i + 1 < n ? (pts[i + 1] - pts[i]).Normalized() : Vec2{};
    // The two ends have one neighbour each; copying its direction makes their edge square to the
    // line.
    if (i == 0) dPrev = dNext;
    if (i + 1 == n) dNext = dPrev;
    Vec2 normal = Perp(dPrev);
    Vec2 miter = Perp((dPrev + dNext).Normalized());
    // Cosine of half the turn. Dividing by it keeps the edges parallel through the join: a 90
    // degree turn at width 8 gives 4 / 0.707, about 5.66 pixels.
    float cosHalf = Dot(miter, normal);
    // A sharp turn would make a long spike; clamp the mitre to twice the width.
    float len = cosHalf > 0.25f ? hw / cosHalf : hw * 4;
    // When the line doubles back on itself the two directions cancel and there is no mitre, so the
    // plain normal is used.
    if (miter.SqrLength() < 0.5f) {
      miter = normal;
      len = hw;
    }
    if (i > 0) dist += (pts[i] - pts[i - 1]).Length();
    float u = dist * uScale;
    verts[nv++] = {pts[i] - miter * len, {u, 0}, style.color};
    verts[nv++] = {pts[i] + miter * len, {u, 1}, style.color};
    if (i > 0) {
      // The previous pair starts four vertices back and the current pair two, since both have been
      // written by now.
      uint32_t b = uint32_t(nv - 4);
      for (uint32_t k : {b, b + 2, b + 3, b, b + 3, b + 1}) idx[ni++] = k;
    }
  }
  if (style.arrowHead) {
    Vec2 base = pts[n - 1], tip = pts[n];
    Vec2 side = Perp((tip - base).Normalized()) * (headWidth * 0.5f);
    float u = dist * uScale;
    uint32_t b = uint32_t(nv);
    verts[nv++] = {base - side, {u, 0}, style.color};
    verts[nv++] = {base + side, {u, 1}, style.color};
    verts[nv++] = {tip, {u + headLen * uScale, 0.5f}, style.color};
    for (uint32_t k : {b, b + 2, b + 1}) idx[ni++] = k;
  }
  out.DrawTriangles(verts.data(), nv, idx.data(), ni, style.texture);
}

void LineMesher::BuildWorldLine(std::span<const WorldLinePoint> pts, Vec3 camera,
                                DynamicMesh& out) {
  size_t n = pts.size();
  if (n < 2) return;
  float total = 0;
  for (size_t i = 1; i < n; ++i) total += Distance(pts[i].position, pts[i - 1].position);
  if (total <= 1e-6f) return;
  float dist = 0;
  // The mesh may already hold other geometry, so indices are offset from where this ribbon begins.
  uint32_t first = out.base();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) dist += Distance(pts[i].position, pts[i - 1].position);
    // Tangent from the neighbours; repeated points (a trail's head) look further out.
    size_t lo = i > 0 ? i - 1 : 0, hi = i + 1 < n ? i + 1 : n - 1;
    Vec3 tangent = (pts[hi].position - pts[lo].position).Normalized();
    // Widens the window on both sides until the two ends differ, or until it spans the whole line.
    while (tangent.SqrLength() < 0.5f && (lo > 0 || hi + 1 < n)) {
      if (lo > 0) --lo;
      if (hi + 1 < n) ++hi;
      tangent = (pts[hi].position - pts[lo].position).Normalized();
    }
    Vec3 toCam = (camera - pts[i].position).Normalized();
    Vec3 side = Cross(tangent, toCam).Normalized();
    // A line pointing straight at the camera has no sideways direction from the cross product, so
    // world up stands in for the view direction.
    if (side.SqrLength() < 0.5f) side = Cross(tangent, Vec3::Up()).Normalized();
    Vec3 off = side * (pts[i].width * 0.5f);
    float u = dist / total;
    out.vertices.push_back({pts[i].position - off, {u, 0}, pts[i].color});
    out.vertices.push_back({pts[i].position + off, {u, 1}, pts[i].color});
    if (i > 0) {
      // Relies on exactly two vertices per point, which is why repeated points are not skipped.
      // With first = 10 and i = 3, k is 14 and the quad is 14, 16, 17, 15.
      uint32_t k = first + uint32_t(2 * (i - 1));
      out.Quad(k, k + 2, k + 3, k + 1);
    }
  }
}

}  // namespace hf
