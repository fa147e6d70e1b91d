// Small builders shared by the physics world tests.
#pragma once

#include <ostream>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace hf {
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, ColliderId c) {
  return os << "collider(" << c.index << ", " << c.generation << ")";
}
}  // namespace hf

namespace hf::test {

inline ColliderDesc Box(Vec3 size, int layer = 0) {
  ColliderDesc d;
  d.shape = ShapeType::Box;
  d.size = size;
  d.layer = layer;
  return d;
}

inline ColliderDesc Sphere(float radius, int layer = 0) {
  ColliderDesc d;
  d.shape = ShapeType::Sphere;
  d.radius = radius;
  d.layer = layer;
  return d;
}

inline ColliderDesc Trigger(ColliderDesc d) {
  d.isTrigger = true;
  return d;
}

/// A static 20 x 1 x 20 m floor whose top face is at y = 0.
inline ColliderId Ground(PhysicsWorld& w, int layer = 0) {
  ColliderId c = w.CreateCollider({}, Box({20, 1, 20}, layer));
  w.SetStaticPose(c, {0, -0.5f, 0}, {});
  return c;
}

/// A dynamic body with one collider.
inline BodyId Body(PhysicsWorld& w, Vec3 position, const ColliderDesc& shape, float mass = 1,
                   bool gravity = true) {
  BodyDesc d;
  d.position = position;
  d.mass = mass;
  d.useGravity = gravity;
  BodyId b = w.CreateBody(d);
  w.CreateCollider(b, shape);
  return b;
}

inline void Steps(PhysicsWorld& w, int n) {
  for (int i = 0; i < n; ++i) w.Step();
}

inline bool Near(Vec3 a, Vec3 b, float tol) {
  return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

}  // namespace hf::test
