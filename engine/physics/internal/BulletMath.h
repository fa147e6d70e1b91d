// Conversions between the engine's vectors and Bullet's, for the physics
// world's own sources. A rotation handed to Bullet is normalised first.
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace hf::physics_internal {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 ToHf(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat ToHf(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
/// A pose from position and rotation.
inline btTransform Tr(Vec3 p, Quat q) {
  return btTransform(ToBt(q.Normalized()), ToBt(p));
}

}  // namespace hf::physics_internal
