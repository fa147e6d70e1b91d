/*
 * Converts between world space and pixels for a perspective camera. Both directions use the same
 * half-angle tangent and take the aspect from the viewport's pixel rectangle, not the whole
 * screen, so they must be changed together to stay inverse.
 */
#include "engine/render/ViewCamera.h"

namespace hf {

Mat4 ViewCamera::ViewMatrix() const {
  return Mat4::LookAt(position, position + forward(), up());
}

Mat4 ViewCamera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(fieldOfView, aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

Rect ViewCamera::PixelRect(Vec2 screen) const {
  return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x,
          viewport.height * screen.y};
}

Ray ViewCamera::ScreenPointToRay(Vec2 pixel, Vec2 screen) const {
  Rect r = PixelRect(screen);
  // An empty viewport counts as one pixel, which avoids dividing by zero.
  float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
  // Normalised device coordinates, then through the view frustum.
  float nx = (pixel.x - r.x) / w * 2 - 1;
  float ny = (pixel.y - r.y) / h * 2 - 1;
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // The centre pixel gives nx = ny = 0, which is straight ahead. At 60 degrees the top edge adds
  // about 0.577 of up.
  Vec3 dir = forward() + right() * (nx * tanHalf * (w / h)) + up() * (ny * tanHalf);
  return {position, dir.Normalized()};
}

Vec3 ViewCamera::WorldToScreenPoint(Vec3 world, Vec2 screen) const {
  Rect r = PixelRect(screen);
  float w = r.width > 0 ? r.width : 1, h = r.height > 0 ? r.height : 1;
  Vec3 d = world - position;
  float z = Dot(d, forward());
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // Keeps the sign of z, so a point behind the camera gets mirrored x and y; check that z is
  // positive before using them.
  float zs = std::abs(z) > 1e-6f ? z : 1e-6f;
  float nx = Dot(d, right()) / (zs * tanHalf * (w / h));
  float ny = Dot(d, up()) / (zs * tanHalf);
  return {r.x + (nx + 1) * 0.5f * w, r.y + (ny + 1) * 0.5f * h, z};
}

Vec3 ViewCamera::ScreenToWorldPoint(Vec2 pixel, float distance, Vec2 screen) const {
  Ray ray = ScreenPointToRay(pixel, screen);
  // `distance` is along the forward axis, not along the ray.
  float along = Dot(ray.direction, forward());
  // A ray 60 degrees off the axis has along = 0.5, so a depth of 5 lies 10 along the ray.
  return ray.GetPoint(along > 1e-6f ? distance / along : distance);
}

}  // namespace hf
