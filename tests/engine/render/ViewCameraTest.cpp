// Camera maths: the side-on convention (screen right is world +z, up is +y),
// world-to-screen and screen-to-ray agreeing with each other, and viewports.
#include <gtest/gtest.h>

#include "engine/render/ViewCamera.h"

namespace hf {
namespace {

// Checks the camera's conversions between world points, pixels and rays on a 1280 by 720 screen
// with its origin at the lower left. WorldToScreenPoint is the common reference: its result is
// compared with hand-worked pixels, turned back through ScreenPointToRay and ScreenToWorldPoint,
// and matched against the projection and view matrices. Layer masks are tested on their own.
constexpr Vec2 kScreen{1280, 720};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ViewCamera, SideOnViewPutsWorldZToTheRightAndYUp) {
  ViewCamera cam;  // at x = -10 looking along +x
  ExpectNear(cam.right(), {0, 0, 1});
  ExpectNear(cam.up(), {0, 1, 0});
  Vec3 centre = cam.WorldToScreenPoint({0, 0, 0}, kScreen);
  EXPECT_NEAR(centre.x, 640, 1e-2f);
  EXPECT_NEAR(centre.y, 360, 1e-2f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(cam.WorldToScreenPoint({0, 0, 1}, kScreen).x, 640);
  EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}, kScreen).y, 360);
  // Half the vertical field of view reaches the top edge.
  float top = 10 * std::tan(30 * kDeg2Rad);
  EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 0}, kScreen).y, 720, 1e-2f);
  EXPECT_LT(cam.WorldToScreenPoint({-20, 0, 0}, kScreen).z, 0) << "behind the camera";
}

TEST(ViewCamera, RayThroughProjectedPointHitsIt) {
  ViewCamera cam;
  cam.position = {-8, 2, 3};
  cam.rotation = Quat::LookRotation(Vec3{1, -0.2f, 0.3f});
  cam.fieldOfView = 45;
  // The points lie in front of the camera but not all inside the view: the third is off to the
  // left by about 1.2 times its depth, against a half width of about 0.74, and must still convert
  // back.
  const Vec3 points[] = {{0, 0, 0}, {0, 3, 5}, {2, -1, -4}, {0, 6, 9}};
  for (Vec3 p : points) {
    Vec3 s = cam.WorldToScreenPoint(p, kScreen);
    Ray ray = cam.ScreenPointToRay({s.x, s.y}, kScreen);
    ExpectNear(ray.origin, cam.position);
    EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
    float along = Dot(p - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), p, 2e-3f);
    ExpectNear(cam.ScreenToWorldPoint({s.x, s.y}, s.z, kScreen), p, 2e-3f);
  }
}

TEST(ViewCamera, ViewportMapsToItsPartOfTheScreen) {
  ViewCamera cam;
  cam.viewport = {0.5f, 0, 0.5f, 0.5f};  // lower-right quarter
  Rect px = cam.PixelRect(kScreen);
  EXPECT_EQ(px, (Rect{640, 0, 640, 360}));
  // The viewport's centre is 640 + 640 / 2 = 960 across and 360 / 2 = 180 up, and the ray through
  // that pixel must run straight ahead.
  Vec3 c = cam.WorldToScreenPoint({0, 0, 0}, kScreen);
  EXPECT_NEAR(c.x, 960, 1e-2f);
  EXPECT_NEAR(c.y, 180, 1e-2f);
  Ray ray = cam.ScreenPointToRay({960, 180}, kScreen);
  ExpectNear(ray.direction, cam.forward());
}

TEST(ViewCamera, ProjectionMatchesScreenMaths) {
  ViewCamera cam;
  cam.position = {-6, 1, 2};
  Vec3 p{0, 2.5f, 4};
  Mat4 vp = cam.ProjectionMatrix(kScreen.x / kScreen.y) * cam.ViewMatrix();
  Vec4 clip = vp * Vec4{p.x, p.y, p.z, 1};
  Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
  Vec3 s = cam.WorldToScreenPoint(p, kScreen);
  EXPECT_NEAR((ndc.x + 1) * 0.5f * kScreen.x, s.x, 1e-2f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f * kScreen.y, s.y, 1e-2f);
}

TEST(ViewCamera, CullingMaskSelectsLayers) {
  ViewCamera cam;
  cam.cullingMask = (1u << 0) | (1u << 5);
  EXPECT_TRUE(cam.DrawsLayer(0));
  EXPECT_TRUE(cam.DrawsLayer(5));
  EXPECT_FALSE(cam.DrawsLayer(4));
  // 32 and -1 name no bit of a 32-bit mask, and shifting a 32-bit value by such amounts is
  // undefined in C++.
  EXPECT_FALSE(cam.DrawsLayer(32));
  EXPECT_FALSE(cam.DrawsLayer(-1));
}

}  // namespace
}  // namespace hf
