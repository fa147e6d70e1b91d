// Generators for the basic meshes, all centred on the origin, with outward
// normals, counter-clockwise front faces and texture coordinates in 0..1:
//  - Box: full size per axis.
//  - Sphere: UV sphere with `segments` around y and `rings` from pole to pole.
//  - Capsule and Cylinder: axis along y, `height` is the total height (a
//    capsule's height includes its caps and is at least 2 * radius).
//  - Torus: ring in the xz plane around the y axis; `majorRadius` to the tube
//    centre, `minorRadius` of the tube.
//  - Plane: in the xz plane facing +y, `subdivisions` quads per side.
//  - Quad: in the xy plane facing +z.
// Segment counts below 3 (or 2 rings) are raised to the minimum.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace hf {

class Primitives {
 public:
  static std::shared_ptr<Mesh> Box(Vec3 size = {1, 1, 1});
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                       int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                        int segments = 24);
  static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.1f,
                                     int majorSegments = 32, int minorSegments = 12);
  static std::shared_ptr<Mesh> Plane(Vec2 size = {10, 10}, int subdivisions = 1);
  static std::shared_ptr<Mesh> Quad(Vec2 size = {1, 1});

  /// By primitive name ("box", "sphere", "capsule", "cylinder", "torus", "plane", "quad"),
  /// default proportions, shared between callers; null (and one log line) for an unknown name.
  static std::shared_ptr<Mesh> ByName(const std::string& name);
};

}  // namespace hf
