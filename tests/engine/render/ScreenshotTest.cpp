// `hoopfling --screenshot` on the engine demo scene under Xvfb: the PNG must
// show what only working drawing can put there, at the places the scene puts
// it (camera and objects below mirror assets/scenes/EngineDemo.json).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/XvfbSupport.h"
#include "engine/render/Image.h"
#include "engine/render/ViewCamera.h"

namespace hf {
namespace {

constexpr Vec2 kScreen{1280, 720};

ViewCamera DemoCamera() {
  ViewCamera c;
  c.position = {-14, 2.5f, 2};
  c.rotation = Quat::Euler(0, 90, 0);
  c.fieldOfView = 50;
  return c;
}

Rgba8 At(const Image& img, Vec3 screen) {
  return img.At(int(screen.x), int(screen.y));
}

TEST(Screenshot, DemoSceneUnderXvfb) {
  if (!test::HaveDisplay() && !test::HaveXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
  std::string app = test::BuildDir() + "/app/hoopfling";
  ASSERT_TRUE(std::filesystem::exists(app)) << app;
  std::string png = testing::TempDir() + "/hf_demo_screenshot.png";
  std::filesystem::remove(png);
  std::string out;
  int rc = test::RunWithDisplay(
      "'" + app + "' --screenshot '" + png + "' --scene EngineDemo --seconds 1", out);
  ASSERT_EQ(rc, 0) << out;
  Image img = Image::LoadPng(png);
  ASSERT_EQ(img.width(), 1280) << out;
  ASSERT_EQ(img.height(), 720);
  ViewCamera cam = DemoCamera();

  // The sky's top colour at the top edge (#3d7fd1).
  Rgba8 sky = img.At(20, 719);
  EXPECT_NEAR(sky.r, 0x3d, 6);
  EXPECT_NEAR(sky.g, 0x7f, 6);
  EXPECT_NEAR(sky.b, 0xd1, 6);

  // The screen-space arrow (#ff2d55), halfway along its first segment, over everything else.
  Rgba8 arrow = img.At(220, 215);
  EXPECT_NEAR(arrow.r, 0xff, 2);
  EXPECT_NEAR(arrow.g, 0x2d, 2);
  EXPECT_NEAR(arrow.b, 0x55, 2);

  // The lit golden torus: the top of its ring.
  Rgba8 hoop = At(img, cam.WorldToScreenPoint({-0.3f, 5 + 1.1f, 7.4f}, kScreen));
  EXPECT_GT(hoop.r, 180);
  EXPECT_GT(hoop.g, 120);
  EXPECT_LT(hoop.b, 60);

  // The ground's front face: green, and darker than its top, which faces the light more.
  Rgba8 front = At(img, cam.WorldToScreenPoint({-1.5f, -1.4f, 2}, kScreen));
  Rgba8 top = At(img, cam.WorldToScreenPoint({0, -1.0f, 2}, kScreen));
  EXPECT_GT(front.g, front.r + 40);
  EXPECT_GT(front.g, front.b + 40);
  EXPECT_GT(top.g, front.g);

  // The world line runs red (#ff1744) at its start to blue (#2979ff) at its end.
  Rgba8 lineStart = At(img, cam.WorldToScreenPoint({0, -0.6f, -7.9f}, kScreen));
  Rgba8 lineEnd = At(img, cam.WorldToScreenPoint({0, -0.6f, 11.9f}, kScreen));
  EXPECT_GT(lineStart.r, lineStart.b + 100);
  EXPECT_GT(lineEnd.b, lineEnd.r + 100);

  // Particles: warm pixels (red well above blue) around the burst, where the sky is blue.
  Vec3 burst = cam.WorldToScreenPoint({0, 3, -6}, kScreen);
  int warm = 0;
  for (int y = int(burst.y) - 120; y < int(burst.y) + 120; ++y)
    for (int x = int(burst.x) - 120; x < int(burst.x) + 120; ++x) {
      Rgba8 p = img.At(x, y);
      if (p.r > 200 && p.b < 120 && p.g > 80) ++warm;
    }
  EXPECT_GT(warm, 200) << "particle burst";
  std::filesystem::remove(png);
}

TEST(Screenshot, BadArgumentsAndMissingScenesFail) {
  if (!test::HaveDisplay() && !test::HaveXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
  std::string app = test::BuildDir() + "/app/hoopfling";
  std::string out;
  EXPECT_EQ(test::RunWithDisplay("'" + app + "' --bogus", out), 2) << out;
  EXPECT_EQ(test::RunWithDisplay("'" + app + "' --screenshot", out), 2) << out;
  std::string png = testing::TempDir() + "/hf_missing_scene.png";
  EXPECT_EQ(
      test::RunWithDisplay("'" + app + "' --screenshot '" + png + "' --scene NoSuchScene", out), 1);
  EXPECT_NE(out.find("NoSuchScene"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace hf
