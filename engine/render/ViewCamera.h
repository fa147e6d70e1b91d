// The maths of a perspective camera: where it is, where it looks (its
// rotation's +z), vertical field of view in degrees, near and far planes in
// metres, the part of the window it draws to (a viewport in 0..1 fractions),
// and which render layers it draws (bit i of cullingMask draws layer i).
// Screen points are pixels with the origin at the bottom-left, y up. With the
// default side-on view (looking along +x) screen right is world +z.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace hf {

struct Ray {
  Vec3 origin;
  Vec3 direction;  ///< unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Background of a camera that clears: a vertical blend over its viewport.
struct SkyGradient {
  Color bottom = Color::Hex(0xBFE3F5);
  Color top = Color::Hex(0x4A90D9);
};

class ViewCamera {
 public:
  Vec3 position{-10, 0, 0};
  Quat rotation = Quat::LookRotation({1, 0, 0});
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.1f;
  float farClip = 1000.0f;
  Rect viewport{0, 0, 1, 1};  ///< fraction of the target drawn to
  uint32_t cullingMask = 0xFFFFFFFFu;
  int depth = 0;         ///< cameras draw in increasing depth
  bool clearSky = true;  ///< paint the sky first; false draws over what is there
  SkyGradient sky;

  Vec3 forward() const { return rotation * Vec3{0, 0, 1}; }
  Vec3 up() const { return rotation * Vec3{0, 1, 0}; }
  /// Screen right in world space.
  Vec3 right() const { return Cross(forward(), up()); }

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  /// Pixel rectangle this camera draws to in a target of `screen` pixels.
  Rect PixelRect(Vec2 screen) const;
  /// Ray from the camera through a pixel of a target of `screen` pixels.
  Ray ScreenPointToRay(Vec2 pixel, Vec2 screen) const;
  /// Pixel (x, y) of a world point, z = its distance in front of the camera (negative behind).
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screen) const;
  /// World point at `pixel` that lies `distance` in front of the camera.
  Vec3 ScreenToWorldPoint(Vec2 pixel, float distance, Vec2 screen) const;
  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u);
  }
};

}  // namespace hf
