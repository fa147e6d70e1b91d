// A flight trail: the recent positions of a moving object, each kept for
// `time` seconds, drawn as a camera-facing ribbon whose width and colour go
// from start (at the object) to end (the oldest point). A new point is kept
// when the object has moved `minVertexDistance` since the last one; the head
// of the ribbon always sits on the object. Hidden trails keep simulating, so
// showing one again shows where the object has been; Clear() forgets the
// points (use it after a teleport). Point storage is reused between frames.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DynamicMesh.h"

namespace hf {

template <class T>
class TypeBuilder;

struct TrailSettings {
  float time = 0.5f;  ///< seconds a point lives
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f, endWidth = 0.0f;  ///< metres
  Color startColor = Color::White();
  Color endColor = {1, 1, 1, 0};
  bool emitting = true;  ///< false: no new points; the old ones age out
  static void Describe(TypeBuilder<TrailSettings>& t);
};

class TrailRibbon {
 public:
  struct Point {
    Vec3 position;
    float age;
  };

  explicit TrailRibbon(TrailSettings s = {}) : settings_(s) {}
  TrailSettings& settings() { return settings_; }
  const TrailSettings& settings() const { return settings_; }

  /// Ages the points by dt seconds and records the object now at `position`.
  void Update(float dt, Vec3 position);
  void Clear();
  void SetVisible(bool visible) { visible_ = visible; }
  bool visible() const { return visible_; }

  /// Kept points, oldest first, then the head at the object.
  const std::vector<Point>& points() const { return points_; }
  /// Appends the ribbon facing `cameraPosition` (nothing when hidden or shorter than two points).
  void Build(Vec3 cameraPosition, DynamicMesh& out) const;

 private:
  TrailSettings settings_;
  std::vector<Point> points_;  // oldest first; the last one is the head
  bool visible_ = true;
  bool hasHead_ = false;
};

}  // namespace hf
