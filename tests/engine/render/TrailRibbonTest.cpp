// Trails: which positions are kept, how long they live, the head following
// the object, and hiding, showing and clearing.
#include <gtest/gtest.h>

#include "engine/render/TrailRibbon.h"

namespace hf {
namespace {

constexpr float kDt = 0.02f;

TEST(TrailRibbon, KeepsPointsSpacedByMinDistanceWithTheHeadOnTheObject) {
  TrailRibbon trail({.time = 10, .minVertexDistance = 0.5f});
  for (int i = 0; i <= 50; ++i) trail.Update(kDt, {0, 0, i * 0.1f});  // 5 m in 0.1 m steps
  const auto& pts = trail.points();
  EXPECT_EQ(pts.back().position, (Vec3{0, 0, 5.0f}));
  EXPECT_EQ(pts.front().position, (Vec3{0, 0, 0}));
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    EXPECT_GE(Distance(pts[i].position, pts[i - 1].position), 0.5f - 1e-4f) << i;
  }
  EXPECT_NEAR(float(pts.size()), 11, 1) << "about one point per half metre";
}

TEST(TrailRibbon, PointsExpireAfterTheirTime) {
  TrailRibbon trail({.time = 0.2f, .minVertexDistance = 0.01f});
  for (int i = 0; i < 50; ++i) trail.Update(kDt, {0, float(i), 0});
  // Only positions from the last 0.2 s (10 steps) remain, plus the head.
  for (const auto& p : trail.points()) EXPECT_LT(p.age, 0.2f + 1e-4f);
  EXPECT_GE(trail.points().front().position.y, 49 - 10);
  EXPECT_EQ(trail.points().back().position.y, 49);

  trail.settings().emitting = false;  // no new points: everything ages out
  for (int i = 0; i < 15; ++i) trail.Update(kDt, {0, 100, 0});
  EXPECT_TRUE(trail.points().empty());
}

// A trail on an object that stands still longer than the trail's time ages
// out everything but its head, and must then start again where it stands.
TEST(TrailRibbon, StandingStillLongerThanItsTimeThenMovingAgain) {
  TrailRibbon trail({.time = 0.2f, .minVertexDistance = 0.05f});
  for (int i = 0; i < 50; ++i) trail.Update(kDt, {0, 0, 0});
  ASSERT_FALSE(trail.points().empty());
  for (int i = 1; i <= 10; ++i) trail.Update(kDt, {0, 0, i * 0.1f});
  EXPECT_EQ(trail.points().back().position, (Vec3{0, 0, 1.0f}));
  EXPECT_GE(trail.points().size(), 2u);
}

TEST(TrailRibbon, HiddenTrailKeepsSimulatingAndDrawsNothing) {
  TrailRibbon trail({.time = 5, .minVertexDistance = 0.1f, .startWidth = 0.4f, .endWidth = 0});
  for (int i = 0; i < 10; ++i) trail.Update(kDt, {0, 0, float(i)});
  DynamicMesh mesh;
  trail.Build({-10, 0, 0}, mesh);
  ASSERT_FALSE(mesh.vertices.empty());
  // Start width at the object: the head's two vertices are startWidth apart.
  const auto& v = mesh.vertices;
  EXPECT_NEAR(Distance(v[0].position, v[1].position), 0.4f, 1e-4f);

  trail.SetVisible(false);
  for (int i = 10; i < 20; ++i) trail.Update(kDt, {0, 0, float(i)});
  mesh.Clear();
  trail.Build({-10, 0, 0}, mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  trail.SetVisible(true);
  trail.Build({-10, 0, 0}, mesh);
  EXPECT_EQ(mesh.vertices.size(), 2 * trail.points().size()) << "shows where it has been";

  trail.Clear();
  EXPECT_TRUE(trail.points().empty());
  trail.Update(kDt, {0, 0, 50});
  EXPECT_EQ(trail.points().front().position, (Vec3{0, 0, 50})) << "no streak from before the clear";
}

}  // namespace
}  // namespace hf
