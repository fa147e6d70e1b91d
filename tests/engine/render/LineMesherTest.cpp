// Polylines as triangles: screen lines keep their width and put the arrow's
// tip on the last point; world lines face the camera with per-point widths.
#include <gtest/gtest.h>

#include "engine/render/LineMesher.h"

namespace hf {
namespace {

// Builds lines into a 2D batch or a dynamic mesh and measures the vertices that come out, with no
// drawing involved. The two distance helpers give the gap between a vertex and the path it was
// made from, which the width test compares with half the line width. Other tests read extents,
// texture coordinates and index counts. World lines are checked pair by pair, since two
// neighbouring vertices belong to one input point.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // Clamping t measures to the segment and not to the endless line through it. For a = (10, 10), b
  // = (200, 10) and p = (5, 14), t is -950 / 36100, clamped to 0, so the distance is taken to a:
  // about 6.4.
  float t = std::clamp(Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
  return (p - (a + ab * t)).Length();
}

float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& pts) {
  // With fewer than two points the loop does not run and this large value is returned, which fails
  // the width check.
  float best = 1e9f;
  for (size_t i = 1; i < pts.size(); ++i)
    best = std::min(best, DistanceToSegment(p, pts[i - 1], pts[i]));
  return best;
}

TEST(ScreenLine, StaysWithinHalfWidthOfThePath) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
    float slack;  // joins may reach further out than half the width
  };
  const Case cases[] = {
      {"straight", {{10, 10}, {200, 10}}, 0.01f},
      {"gentle bend", {{10, 10}, {100, 40}, {200, 50}}, 1.5f},
      {"right angle", {{10, 10}, {100, 10}, {100, 100}}, 5.0f},
      {"hairpin falls back to a capped mitre", {{10, 10}, {100, 10}, {10, 12}}, 16.0f},
      {"repeated points are skipped", {{10, 10}, {10, 10}, {50, 10}, {50, 10}}, 0.01f},
  };
  ScreenLineStyle style;
  style.width = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Batch2D batch;
    batch.Begin({800, 600});
    LineMesher::BuildScreenLine(c.points, style, batch);
    // Without this an empty batch would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(batch.indices().empty());
    for (const auto& v : batch.vertices()) {
      EXPECT_LE(DistanceToPolyline(v.position, c.points), style.width / 2 + c.slack);
    }
  }
}

TEST(ScreenLine, StraightLineIsExactlyItsWidth) {
  Batch2D batch;
  batch.Begin({800, 600});
  ScreenLineStyle style;
  style.width = 6;
  Vec2 pts[] = {{0, 100}, {300, 100}};
  LineMesher::BuildScreenLine(pts, style, batch);
  float lo = 1e9f, hi = -1e9f;
  for (const auto& v : batch.vertices()) {
    lo = std::min(lo, v.position.y);
    hi = std::max(hi, v.position.y);
  }
  // The line runs along y = 100, so its edges lie at 97 and 103.
  EXPECT_FLOAT_EQ(hi - lo, 6);
  // One quad: two triangles of three indices.
  EXPECT_EQ(batch.indices().size(), 6u);
}

TEST(ScreenLine, ArrowHeadEndsOnTheLastPoint) {
  Batch2D batch;
  batch.Begin({800, 600});
  ScreenLineStyle style;
  style.width = 10;
  style.arrowHead = true;
  style.arrowLength = 40;
  style.arrowWidth = 30;
  // The last segment is shorter than the head: the head eats it and points along the line.
  Vec2 pts[] = {{0, 0}, {200, 0}, {220, 0}};
  LineMesher::BuildScreenLine(pts, style, batch);
  float maxX = -1e9f, maxHalf = 0;
  for (const auto& v : batch.vertices()) {
    maxX = std::max(maxX, v.position.x);
    // The path lies on y = 0, so |y| is the distance from it. The shaft reaches 5 and the head 15.
    maxHalf = std::max(maxHalf, std::abs(v.position.y));
  }
  EXPECT_FLOAT_EQ(maxX, 220) << "nothing sticks out past the tip";
  EXPECT_FLOAT_EQ(maxHalf, 15) << "the head is arrowWidth across";
  // The tip vertex exists.
  bool tip = false;
  for (const auto& v : batch.vertices()) tip |= (v.position - Vec2{220, 0}).Length() < 1e-4f;
  EXPECT_TRUE(tip);
}

TEST(ScreenLine, TextureRunsAlongTheLine) {
  Batch2D batch;
  batch.Begin({800, 600});
  ScreenLineStyle style;
  style.width = 10;
  Vec2 pts[] = {{0, 0}, {100, 0}, {100, 100}};
  LineMesher::BuildScreenLine(pts, style, batch);  // stretched: u 0..1 over the line
  EXPECT_FLOAT_EQ(batch.vertices().front().uv.x, 0);
  EXPECT_FLOAT_EQ(batch.vertices().back().uv.x, 1);
  // Vertex 2 belongs to the second point, which lies 100 along a path of 200.
  EXPECT_NEAR(batch.vertices()[2].uv.x, 0.5f, 1e-6f);
  batch.Begin({800, 600});
  style.textureTiling = 2;  // one repeat every 20 pixels
  LineMesher::BuildScreenLine(pts, style, batch);
  // The path is 200 long, and 200 / 20 gives 10 repeats.
  EXPECT_FLOAT_EQ(batch.vertices().back().uv.x, 10);
}

// The three calls share one batch, so geometry from a single point, from coinciding points or from
// zero width would show in the final check.
TEST(ScreenLine, DegenerateInputDrawsNothing) {
  Batch2D batch;
  batch.Begin({800, 600});
  ScreenLineStyle style;
  Vec2 one[] = {{5, 5}};
  Vec2 same[] = {{5, 5}, {5, 5}};
  LineMesher::BuildScreenLine(one, style, batch);
  LineMesher::BuildScreenLine(same, style, batch);
  style.width = 0;
  Vec2 ok[] = {{0, 0}, {10, 0}};
  LineMesher::BuildScreenLine(ok, style, batch);
  EXPECT_TRUE(batch.vertices().empty());
}

TEST(WorldLine, RibbonFacesTheCameraWithPerPointWidthAndColour) {
  DynamicMesh mesh;
  WorldLinePoint pts[] = {{{0, 0, 0}, 0.2f, Color::Hex(0xFF0000)},
                          {{0, 0, 5}, 1.0f, Color::Hex(0x00FF00)},
                          {{0, 2, 10}, 0.4f, Color::Hex(0x0000FF)}};
  Vec3 camera{-10, 1, 5};
  LineMesher::BuildWorldLine(pts, camera, mesh);
  ASSERT_EQ(mesh.vertices.size(), 6u);
  // Three points make two quads, hence 2 * 2 * 3 indices.
  ASSERT_EQ(mesh.indices.size(), 12u);
  for (size_t i = 0; i < 3; ++i) {
    const ColorVertex &a = mesh.vertices[2 * i], &b = mesh.vertices[2 * i + 1];
    Vec3 across = b.position - a.position;
    EXPECT_NEAR(across.Length(), pts[i].width, 1e-4f);
    // Across the line and square to the view, so the camera sees the full width.
    Vec3 toCam = (camera - pts[i].position).Normalized();
    EXPECT_NEAR(Dot(across.Normalized(), toCam), 0, 1e-4f);
    EXPECT_EQ(a.color, pts[i].color);
    EXPECT_EQ(b.color, pts[i].color);
    Vec3 mid = (a.position + b.position) * 0.5f;
    EXPECT_NEAR(Distance(mid, pts[i].position), 0, 1e-4f);
  }
  EXPECT_FLOAT_EQ(mesh.vertices.front().uv.x, 0);
  EXPECT_FLOAT_EQ(mesh.vertices.back().uv.x, 1);
}

}  // namespace
}  // namespace hf
