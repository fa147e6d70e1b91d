/*
 * Builds meshes by sampling a surface function over a grid. Each generator clamps its segment
 * counts, gives AddGrid a function from (u, v) to a position and normal, and passes the mesh
 * through Finish. AddGrid and AddDisc append vertices and send their triangles through
 * AddTriangle, which settles the winding and drops empty ones, so the generators need not care
 * about either. ByName builds the default shapes on demand and keeps them in a cache guarded by a
 * mutex.
 */
#include "engine/render/Primitives.h"

#include <functional>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace hf {
namespace {

// What a surface function returns for one (u, v). The normal may have any length above zero, since
// AddGrid normalizes it.
struct Sample {
  Vec3 position;
  Vec3 normal;
};

// Adds a triangle, turned so that its face agrees with the vertex normals;
// drops triangles with no area (the poles of a sphere).
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const auto& v = m.vertices();
  // The cross product is twice the triangle's area long, so the limit on its squared length drops
  // triangles of less than about 5e-8 square units.
  Vec3 face = Cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (face.SqrLength() < 1e-14f) return;
  Vec3 n = v[a].normal + v[b].normal + v[c].normal;
  // Swapping two corners reverses the winding. The sum of the normals is enough for the test, as
  // only its sign against the face counts.
  if (Dot(face, n) < 0) std::swap(b, c);
  m.indices().insert(m.indices().end(), {a, b, c});
}

// A (cols x rows) grid of quads over u, v in 0..1, sampled by `fn`.
void AddGrid(Mesh& m, int cols, int rows, const std::function<Sample(float, float)>& fn) {
  // Indices start after the vertices already present, so several grids and discs can share one
  // mesh.
  auto base = static_cast<uint32_t>(m.vertices().size());
  // Both loops include the end, giving (cols + 1) * (rows + 1) vertices: 25 * 17 = 425 for a 24 x
  // 16 sphere. On a closed shape the last column repeats the first one's positions but has u = 1,
  // so the texture does not run backwards across the seam.
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      float u = float(c) / cols, v = float(r) / rows;
      Sample s = fn(u, v);
      m.vertices().push_back({s.position, s.normal.Normalized(), {u, v}});
    }
  }
  // Row by row: with 24 columns, column 2 of row 1 is base + 27.
  auto at = [&](int c, int r) { return base + uint32_t(r * (cols + 1) + c); };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      AddTriangle(m, at(c, r), at(c + 1, r), at(c + 1, r + 1));
      AddTriangle(m, at(c, r), at(c + 1, r + 1), at(c, r + 1));
    }
  }
}

// A flat disc facing `ny` (+1 up, -1 down) at height y.
void AddDisc(Mesh& m, float radius, float y, float ny, int segments) {
  auto centre = static_cast<uint32_t>(m.vertices().size());
  m.vertices().push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  // One rim vertex more than there are segments: the last lies on the first, so the final triangle
  // can use centre + 2 + i without wrapping round.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * i / segments;
    float c = std::cos(a), s = std::sin(a);
    m.vertices().push_back(
        {{c * radius, y, s * radius}, {0, ny, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
  }
  for (int i = 0; i < segments; ++i) AddTriangle(m, centre, centre + 1 + i, centre + 2 + i);
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
  m->MarkChanged();
  return m;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(Vec3 size) {
  auto m = std::make_shared<Mesh>("box");
  // The face points below lie on a cube from -1 to 1, so half the size scales them. For size (2,
  // 4, 6) the +x face's first corner (1, -1, 1) becomes (1, -2, 3). The faces share no vertices,
  // which keeps the edges hard.
  Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes.
  const Vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    Vec3 n = f[0], a = f[1], b = f[2];
    AddGrid(*m, 1, 1, [&](float u, float v) {
      Vec3 p = n + a * (2 * u - 1) + b * (2 * v - 1);
      return Sample{Scale(p, h), n};
    });
  }
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto m = std::make_shared<Mesh>("sphere");
  AddGrid(*m, segments, rings, [&](float u, float v) {
    // v = 0 is the bottom pole (phi = pi) and v = 1 the top. A pole's whole row falls on one
    // point, and AddTriangle drops the empty halves of its quads.
    float theta = 2 * kPi * u, phi = kPi * (1 - v);
    Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
    return Sample{n * radius, n};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  int half = std::max(1, rings / 2);
  // Half the length of the straight part: height 2 with radius 0.5 gives 0.5. A height under two
  // radii gives 0, and the capsule becomes a sphere.
  float straight = std::max(0.0f, height - 2 * radius) * 0.5f;
  auto m = std::make_shared<Mesh>("capsule");
  // Rows 0..half: bottom cap from the pole to the equator; half+1..2*half+1: top cap.
  int rows = 2 * half + 1;
  AddGrid(*m, segments, rows, [&](float u, float v) {
    // Rounds because v * rows may land just under the whole number, where a plain cast would give
    // the row below.
    int row = int(std::lround(v * rows));
    float phi, yOffset;  // phi from the bottom pole, 0..pi
    if (row <= half) {
      phi = 0.5f * kPi * row / half;
      yOffset = -straight;
    } else {
      // Row half + 1 starts at the equator again, now raised, so the band between the two equator
      // rows is the straight wall. When straight is 0 that band has no area and is dropped.
      phi = 0.5f * kPi + 0.5f * kPi * (row - half - 1) / half;
      yOffset = straight;
    }
    float theta = 2 * kPi * u;
    Vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
    return Sample{n * radius + Vec3{0, yOffset, 0}, n};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>("cylinder");
  float h = height * 0.5f;
  AddGrid(*m, segments, 1, [&](float u, float v) {
    float theta = 2 * kPi * u;
    Vec3 n{std::cos(theta), 0, std::sin(theta)};
    return Sample{n * radius + Vec3{0, -h + 2 * h * v, 0}, n};
  });
  // The discs bring their own rim vertices, as their normals point along y while the wall's point
  // sideways.
  AddDisc(*m, radius, h, 1, segments);
  AddDisc(*m, radius, -h, -1, segments);
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Torus(float majorRadius, float minorRadius, int majorSegments,
                                        int minorSegments) {
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  auto m = std::make_shared<Mesh>("torus");
  AddGrid(*m, majorSegments, minorSegments, [&](float u, float v) {
    // a goes round the ring and b round the tube: a = 0, b = 0 is the outermost point (majorRadius
    // + minorRadius, 0, 0), and b = pi / 2 the top of the tube.
    float a = 2 * kPi * u, b = 2 * kPi * v;
    Vec3 radial{std::cos(a), 0, std::sin(a)};
    Vec3 n = radial * std::cos(b) + Vec3{0, std::sin(b), 0};
    return Sample{radial * majorRadius + n * minorRadius, n};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Plane(Vec2 size, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  auto m = std::make_shared<Mesh>("plane");
  AddGrid(*m, subdivisions, subdivisions, [&](float u, float v) {
    return Sample{{(u - 0.5f) * size.x, 0, (0.5f - v) * size.y}, {0, 1, 0}};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::Quad(Vec2 size) {
  auto m = std::make_shared<Mesh>("quad");
  AddGrid(*m, 1, 1, [&](float u, float v) {
    return Sample{{(u - 0.5f) * size.x, (v - 0.5f) * size.y, 0}, {0, 0, 1}};
  });
  return Finish(m);
}

std::shared_ptr<Mesh> Primitives::ByName(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  // Held while the mesh is built too, so two threads asking for the same name get the same mesh.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  if (name == "box")
    m = Box();
  else if (name == "sphere")
    m = Sphere();
  else if (name == "capsule")
    m = Capsule();
  else if (name == "cylinder")
    m = Cylinder();
  else if (name == "torus")
    m = Torus();
  else if (name == "plane")
    m = Plane();
  else if (name == "quad")
    m = Quad();
  else {
    // Leaves before the cache is written, so an unknown name is not remembered and is logged again
    // on the next request.
    HF_LOG_ERROR(
        "no primitive mesh named '{}' (box, sphere, capsule, cylinder, torus, plane, quad)", name);
    return nullptr;
  }
  cache[name] = m;
  return m;
}

}  // namespace hf
