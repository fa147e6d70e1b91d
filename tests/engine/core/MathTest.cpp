#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace hf {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerRotatesInTheDocumentedOrder) {
  struct Case {
    Vec3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw turns forward to right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch turns forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll turns right to up
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch first, then yaw leaves down alone
  };
  for (const Case& c : cases) ExpectNear(Quat::Euler(c.euler) * c.in, c.out);
}

TEST(Math, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 5, 80}, Vec3{0, 180, 0}}) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    EXPECT_LT(Angle(q, back), 0.05f);
  }
}

TEST(Math, LookRotationPointsForward) {
  Vec3 dir = Vec3{0, 1, 1}.Normalized();
  ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
}

TEST(Math, MatrixInverseUndoesTrs) {
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 2, 2});
  ExpectNear((m.Inverse() * m).TransformPoint({4, 5, 6}), {4, 5, 6});
}

}  // namespace
}  // namespace hf
