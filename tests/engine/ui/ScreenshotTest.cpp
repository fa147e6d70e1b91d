// The engine demo scene's UI as players see it: `hoopfling --screenshot` under
// Xvfb with a pointer script that switches the toggle off and opens the
// drop-down, then pixel colours where only working layout, input and drawing
// put them (positions mirror the canvas of assets/scenes/EngineDemo.json at
// 1280x720: a bar along the bottom).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "tests/support/XvfbSupport.h"

namespace hf {
namespace {

void ExpectColor(Rgba8 got, uint32_t rgb, const char* what) {
  EXPECT_NEAR(got.r, (rgb >> 16) & 255, 6) << what;
  EXPECT_NEAR(got.g, (rgb >> 8) & 255, 6) << what;
  EXPECT_NEAR(got.b, rgb & 255, 6) << what;
}

TEST(UiScreenshot, DemoCanvasAnswersThePointerAndDraws) {
  if (!test::HaveDisplay() && !test::HaveXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
  std::string app = test::BuildDir() + "/app/hoopfling";
  ASSERT_TRUE(std::filesystem::exists(app)) << app;
  std::string dir = testing::TempDir();
  std::string script = dir + "/hf_ui_script.json", png = dir + "/hf_ui_screenshot.png";
  std::ofstream(script) << R"({"screen": [1280, 720], "actions": [
      {"t": 0.2, "tap": [507, 58]},
      {"t": 0.4, "tap": [812, 58]}]})";
  std::filesystem::remove(png);
  std::string out;
  int rc = test::RunWithDisplay("'" + app + "' --screenshot '" + png +
                                    "' --scene EngineDemo --seconds 0.8 --script '" + script + "'",
                                out);
  ASSERT_EQ(rc, 0) << out;
  Image img = Image::LoadPng(png);
  ASSERT_EQ(img.width(), 1280) << out;

  ExpectColor(img.At(50, 58), 0xff9800, "the play button");
  ExpectColor(img.At(260, 42), 0x26c6da, "the slider's fill, left of the handle");
  ExpectColor(img.At(440, 42), 0x455a64, "the slider's track, right of the handle");
  ExpectColor(img.At(507, 58), 0xeceff1, "the toggle's box without its check mark");
  // The drop-down opened upwards (no room below); its chosen item is highlighted.
  ExpectColor(img.At(880, 173), 0x1e88e5, "the chosen item of the open list");
  ExpectColor(img.At(880, 136), 0x37474f, "another item");
  std::filesystem::remove(png);
  std::filesystem::remove(script);
}

}  // namespace
}  // namespace hf
