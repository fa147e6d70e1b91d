// Images: PNG round trip keeping rows bottom-up, generated images, and
// failures that leave an empty image with one log line.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace hf {
namespace {

// Checks images through files, memory and generated pixels. Pixels are written with Set, go
// through the PNG writer and loader, and must come back equal in size and content. Colours at
// three different places make a flipped or mirrored result show up in the comparison.
TEST(Image, PngRoundTripKeepsPixelsAndRowOrder) {
  Image img(3, 2);
  img.Set(0, 0, {255, 0, 0, 255});  // bottom-left red
  img.Set(2, 1, {0, 0, 255, 128});  // top-right half-transparent blue
  img.Set(1, 1, {10, 200, 30, 255});
  auto path = (std::filesystem::path(testing::TempDir()) / "hf_image_roundtrip.png").string();
  ASSERT_TRUE(img.WritePng(path));
  Image back = Image::LoadPng(path);
  ASSERT_EQ(back.width(), 3);
  ASSERT_EQ(back.height(), 2);
  EXPECT_EQ(back.pixels(), img.pixels());
  std::filesystem::remove(path);
}

TEST(Image, GradientRunsBottomToTop) {
  Image g = Image::Gradient(2, 3, Color::Black(), Color::White());
  EXPECT_EQ(g.At(0, 0), (Rgba8{0, 0, 0, 255}));
  // The middle of three rows is halfway up: 255 * 0.5 = 127.5, which is expected to round to 128.
  EXPECT_EQ(g.At(1, 1), (Rgba8{128, 128, 128, 255}));
  EXPECT_EQ(g.At(0, 2), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(g.At(5, 5), (Rgba8{0, 0, 0, 0})) << "outside reads transparent";
  Image flipped = g;
  flipped.FlipRows();
  EXPECT_EQ(flipped.At(0, 0), g.At(0, 2));
}

TEST(Image, FailuresAreLoggedAndLeaveEmptyImages) {
  LogCapture log;
  Log::SetStderrEnabled(false);
  Image missing = Image::LoadPng("/nonexistent/picture.png");
  // Five bytes cannot even hold the eight-byte PNG signature.
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  Image bad = Image::FromPngMemory(junk, sizeof junk);
  bool wrote = Image().WritePng(testing::TempDir() + "/hf_empty.png");
  Log::SetStderrEnabled(true);
  EXPECT_TRUE(missing.empty());
  EXPECT_TRUE(bad.empty());
  EXPECT_FALSE(wrote);
  // One error each from the missing file, the junk bytes and writing an empty image.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent/picture.png"), 1);
}

}  // namespace
}  // namespace hf
