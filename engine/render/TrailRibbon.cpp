#include "engine/render/TrailRibbon.h"

#include <algorithm>

#include "engine/render/LineMesher.h"

namespace hf {

void TrailRibbon::Update(float dt, Vec3 position) {
  for (auto& p : points_) p.age += dt;
  // Drop expired points from the front (the head is never dropped while emitting).
  size_t expired = 0;
  while (expired < points_.size() && points_[expired].age >= settings_.time &&
         !(hasHead_ && settings_.emitting && expired + 1 == points_.size())) {
    ++expired;
  }
  points_.erase(points_.begin(), points_.begin() + long(expired));
  if (points_.empty()) hasHead_ = false;
  if (!settings_.emitting) {
    hasHead_ = false;  // the last point ages like any other
    return;
  }
  if (!hasHead_) {
    // Room for a fast object's whole trail at once, so that a flight does not
    // regrow the list as the trail lengthens.
    constexpr size_t kPointsReserved = 256;
    if (points_.capacity() < kPointsReserved) points_.reserve(kPointsReserved);
    points_.push_back({position, 0});
    points_.push_back({position, 0});
    hasHead_ = true;
    return;
  }
  if (points_.size() < 2) {
    // Everything behind the head expired (the object stood still for longer
    // than the trail's time): start again from the head.
    points_.assign(2, Point{position, 0});
    return;
  }
  // The head follows the object; once it is far enough from the last kept point, keep it.
  Point& head = points_.back();
  const Point& kept = points_[points_.size() - 2];
  head = {position, 0};
  if (Distance(position, kept.position) >= settings_.minVertexDistance) {
    points_.push_back({position, 0});
  }
}

void TrailRibbon::Clear() {
  points_.clear();
  hasHead_ = false;
}

void TrailRibbon::Build(Vec3 camera, DynamicMesh& out) const {
  if (!visible_ || points_.size() < 2) return;
  // Reuse the world-line mesher with a small fixed buffer per chunk.
  constexpr size_t kChunk = 128;
  WorldLinePoint buf[kChunk];
  size_t n = points_.size();
  size_t start = 0;
  while (start + 1 < n) {
    size_t count = std::min(kChunk, n - start);
    for (size_t i = 0; i < count; ++i) {
      const Point& p = points_[n - 1 - (start + i)];  // head first: t = 0 at the object
      float t = settings_.time > 0 ? Clamp01(p.age / settings_.time) : 1;
      buf[i] = {p.position, Lerp(settings_.startWidth, settings_.endWidth, t),
                Lerp(settings_.startColor, settings_.endColor, t)};
    }
    LineMesher::BuildWorldLine({buf, count}, camera, out);
    start += count - 1;  // chunks share their end point
  }
}

}  // namespace hf
