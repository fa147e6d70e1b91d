// Turns polylines into triangles.
//  - Screen lines: points in pixels (origin bottom-left), a constant width in
//    pixels, mitred joins (a sharp turn falls back to a bevel), an optional
//    texture whose u runs along the line, and an optional arrow head that ends
//    exactly at the last point. Output goes into a Batch2D.
//  - World lines: points in metres with a width and colour each, drawn as a
//    ribbon turned to face the camera.
// Fewer than two distinct points draw nothing.
#pragma once

#include <span>

#include "engine/render/Batch2D.h"
#include "engine/render/DynamicMesh.h"

namespace hf {

struct ScreenLineStyle {
  float width = 8;  ///< pixels
  Color color = Color::White();
  const Texture* texture = nullptr;
  /// u = distance / (width * textureTiling) along the line; 0 stretches 0..1 over the whole line.
  float textureTiling = 0;
  bool arrowHead = false;
  float arrowLength = 0;  ///< pixels; 0 means 3 * width
  float arrowWidth = 0;   ///< pixels across the base; 0 means 3 * width
};

struct WorldLinePoint {
  Vec3 position;
  float width = 0.1f;  ///< metres
  Color color = Color::White();
};

class LineMesher {
 public:
  static void BuildScreenLine(std::span<const Vec2> points, const ScreenLineStyle& style,
                              Batch2D& out);
  /// Appends a camera-facing ribbon; u runs 0..1 along the line.
  static void BuildWorldLine(std::span<const WorldLinePoint> points, Vec3 cameraPosition,
                             DynamicMesh& out);
};

}  // namespace hf
