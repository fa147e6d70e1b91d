// Primitive meshes: every generator must produce front faces that point the
// same way as the normals (back-face culling would hide them otherwise), unit
// normals, texture coordinates in 0..1 and the size its parameters ask for.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

namespace hf {
namespace {

struct Case {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  Vec3 extents;  // expected half size of the bounds
  bool centred = true;
};

const Case kCases[] = {
    {"box",
     [] {
       return Primitives::Box({2, 4, 6});
     },
     {1, 2, 3}},
    {"sphere", [] { return Primitives::Sphere(1.5f, 16, 12); }, {1.5f, 1.5f, 1.5f}},
    {"capsule", [] { return Primitives::Capsule(0.5f, 3, 16, 8); }, {0.5f, 1.5f, 0.5f}},
    {"capsule shorter than its caps", [] { return Primitives::Capsule(1, 1, 8, 4); }, {1, 1, 1}},
    {"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 12); }, {0.5f, 1, 0.5f}},
    {"torus", [] { return Primitives::Torus(1, 0.25f, 24, 8); }, {1.25f, 0.25f, 1.25f}},
    {"plane",
     [] {
       return Primitives::Plane({4, 2}, 3);
     },
     {2, 0, 1}},
    {"quad",
     [] {
       return Primitives::Quad({3, 1});
     },
     {1.5f, 0.5f, 0}},
    // Raised to 3 segments and 2 rings: a closed double pyramid, not centred.
    {"segments below the minimum",
     [] { return Primitives::Sphere(1, 1, 1); },
     {0.75f, 1, 0.866f},
     false},
};

TEST(Primitives, WindingNormalsUvsAndSize) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    ASSERT_TRUE(m);
    ASSERT_GT(m->triangleCount(), 0u);
    const auto& v = m->vertices();
    for (const auto& vx : v) {
      EXPECT_NEAR(vx.normal.Length(), 1, 1e-4f);
      EXPECT_GE(vx.uv.x, 0);
      EXPECT_LE(vx.uv.x, 1);
      EXPECT_GE(vx.uv.y, 0);
      EXPECT_LE(vx.uv.y, 1);
    }
    const auto& idx = m->indices();
    int wrong = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
      const auto &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
      Vec3 face = Cross(b.position - a.position, d.position - a.position);
      if (Dot(face, a.normal + b.normal + d.normal) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "triangles facing against their normals";
    if (c.centred) {
      EXPECT_NEAR(m->bounds().center.Length(), 0, 1e-4f);
    }
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(m->bounds().extents[a], c.extents[a], 1e-3f) << a;
  }
}

TEST(Primitives, OutwardNormalsOnClosedShapes) {
  // On closed shapes centred at the origin, every normal points away from the centre.
  for (auto m :
       {Primitives::Box(), Primitives::Sphere(), Primitives::Capsule(), Primitives::Cylinder()}) {
    SCOPED_TRACE(m->name());
    for (const auto& vx : m->vertices()) EXPECT_GT(Dot(vx.normal, vx.position), 0);
  }
}

TEST(Primitives, ByNameSharesMeshesAndRejectsUnknownNames) {
  EXPECT_EQ(Primitives::ByName("torus"), Primitives::ByName("torus"));
  LogCapture log;
  Log::SetStderrEnabled(false);
  EXPECT_EQ(Primitives::ByName("teapot"), nullptr);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "teapot"), 1);
}

TEST(Mesh, EditedMeshWithBadIndexIsEmptiedAndLogged) {
  Mesh m("broken");
  m.vertices() = {
      {{0, 0, 0}, {0, 0, 1}, {}}, {{1, 0, 0}, {0, 0, 1}, {}}, {{0, 2, 0}, {0, 0, 1}, {}}};
  m.indices() = {0, 1, 2};
  uint64_t before = m.version();
  m.MarkChanged();
  EXPECT_GT(m.version(), before);
  EXPECT_NEAR(m.bounds().extents.y, 1, 1e-6f);

  LogCapture log;
  Log::SetStderrEnabled(false);
  m.indices() = {0, 1, 7};
  m.MarkChanged();
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "broken"), 1);
  EXPECT_TRUE(m.indices().empty());
  EXPECT_TRUE(m.vertices().empty());
}

}  // namespace
}  // namespace hf
