// The 2D batch: command merging, clip nesting, nine-slice borders and
// rounded rectangles.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Batch2D.h"

namespace hf {
namespace {

TEST(Batch2D, MergesCommandsUntilTextureOrClipChanges) {
  Texture a(Image::Solid(4, 4, Color::White())), b(Image::Solid(4, 4, Color::Black()));
  Batch2D batch;
  batch.Begin({800, 600});
  batch.DrawRect({0, 0, 10, 10}, Color::White());
  batch.DrawRect({20, 0, 10, 10}, Color::Black());  // same (white) texture: merged
  batch.DrawSprite({0, 0, 10, 10}, &a);
  batch.DrawSprite({0, 0, 10, 10}, &a);
  batch.DrawSprite({0, 0, 10, 10}, &b);
  batch.PushClip({0, 0, 5, 5});
  batch.DrawSprite({0, 0, 10, 10}, &b);  // same texture, a clip that cuts it: a new command
  batch.PopClip();
  batch.DrawSprite({0, 0, 10, 10}, &b);
  const auto& c = batch.commands();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].indexCount, 12u);
  EXPECT_EQ(c[1].texture, &a);
  EXPECT_EQ(c[1].indexCount, 12u);
  EXPECT_TRUE(c[3].clipped);
  EXPECT_FALSE(c[4].clipped);
  uint32_t total = 0;
  for (const auto& cmd : c) {
    EXPECT_EQ(cmd.firstIndex, total);
    total += cmd.indexCount;
  }
  EXPECT_EQ(total, batch.indices().size());

  batch.Begin({800, 600});
  EXPECT_TRUE(batch.commands().empty());
  EXPECT_TRUE(batch.vertices().empty());
}

// Calls that would draw the same pixels in one command share it: untextured
// ones with a texture that has a white texel, and clipped ones whose clip
// cuts nothing of them or is the clip of the command.
TEST(Batch2D, CallsShareACommandWhereTheirPixelsAllow) {
  Texture atlas(Image::Solid(8, 8, Color::White())), plain(Image::Solid(8, 8, Color::Black()));
  const Vec2 white{0.25f, 0.75f};
  atlas.SetWhiteUv(white);
  struct Case {
    const char* name;
    std::function<void(Batch2D&)> draw;
    std::vector<bool> commands;  // one per command: clipped or not
  };
  const Case cases[] = {
      {"untextured after the atlas joins it",
       [&](Batch2D& b) {
         b.DrawSprite({0, 0, 10, 10}, &atlas);
         b.DrawRoundedRect({20, 0, 30, 30}, Color::Black(), 5);
       },
       {false}},
      {"the atlas after untextured calls takes them over",
       [&](Batch2D& b) {
         b.DrawRect({0, 0, 10, 10}, Color::Black());
         b.DrawRect({20, 0, 10, 10}, Color::Black());
         b.DrawSprite({40, 0, 10, 10}, &atlas);
       },
       {false}},
      {"untextured next to a texture without a white texel",
       [&](Batch2D& b) {
         b.DrawSprite({0, 0, 10, 10}, &plain);
         b.DrawRect({20, 0, 10, 10}, Color::Black());
         b.DrawSprite({40, 0, 10, 10}, &plain);
       },
       {false, false, false}},
      {"a clip that cuts nothing is no clip",
       [&](Batch2D& b) {
         b.DrawRect({0, 0, 10, 10}, Color::Black());
         b.PushClip({10.5f, 0.5f, 20, 20});  // lets through the pixels 10..30 x 0..20
         b.DrawRect({10, 0, 20, 20}, Color::Black());
         b.PopClip();
       },
       {false}},
      {"a clip that cuts a call starts a command",
       [&](Batch2D& b) {
         b.DrawRect({0, 0, 10, 10}, Color::Black());
         b.PushClip({10.5f, 0.5f, 20, 20});
         b.DrawRect({10, 0, 20.5f, 20}, Color::Black());
         b.PopClip();
         b.DrawRect({100, 0, 10, 10}, Color::Black());  // outside that clip
       },
       {false, true, false}},
      {"a cut call takes over uncut calls that lie within its clip",
       [&](Batch2D& b) {
         b.DrawRect({0, 0, 10, 10}, Color::Black());
         b.PushClip({0, 0, 50, 50});
         b.DrawRect({40, 40, 20, 20}, Color::Black());
         b.PopClip();
         b.DrawRect({20, 20, 10, 10}, Color::Black());  // within it again
       },
       {true}},
      {"cut calls share a command when their clips let through the same pixels",
       [&](Batch2D& b) {
         b.PushClip({0, 0, 50.5f, 50});
         b.DrawSprite({40, 40, 20, 20}, &atlas);
         b.PopClip();
         b.PushClip({0.2f, 0, 50.2f, 50});
         b.DrawRect({0, 40, 80, 20}, Color::Black());
         b.PopClip();
         b.PushClip({0, 0, 40, 50});
         b.DrawRect({0, 40, 80, 20}, Color::Black());
         b.PopClip();
       },
       {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Batch2D batch;
    batch.Begin({800, 600});
    c.draw(batch);
    ASSERT_EQ(batch.commands().size(), c.commands.size());
    uint32_t index = 0;
    for (size_t i = 0; i < c.commands.size(); ++i) {
      const Batch2D::Command& cmd = batch.commands()[i];
      EXPECT_EQ(cmd.clipped, c.commands[i]) << "command " << i;
      EXPECT_EQ(cmd.firstIndex, index);
      index += cmd.indexCount;
      // An untextured call drawn with the atlas samples its white texel only.
      if (cmd.texture != &atlas) continue;
      const size_t end = i + 1 < batch.commands().size() ? batch.commands()[i + 1].firstVertex
                                                         : batch.vertices().size();
      for (size_t v = cmd.firstVertex; v < end; ++v) {
        if (batch.vertices()[v].color == Color::Black()) {
          EXPECT_EQ(batch.vertices()[v].uv, white);
        }
      }
    }
    EXPECT_EQ(index, batch.indices().size());
  }
}

TEST(Batch2D, NestedClipsIntersect) {
  Batch2D batch;
  batch.Begin({800, 600});
  batch.PushClip({0, 0, 100, 100});
  batch.PushClip({50, 60, 100, 100});
  batch.DrawRect({0, 0, 10, 10}, Color::White());
  EXPECT_EQ(batch.commands().back().clip, (Rect{50, 60, 50, 40}));
  batch.PushClip({500, 500, 10, 10});  // disjoint: nothing visible
  batch.DrawRect({0, 0, 10, 10}, Color::White());
  EXPECT_EQ(batch.commands().back().clip.width, 0);
  batch.PopClip();
  batch.PopClip();
  batch.PopClip();
  LogCapture log;
  Log::SetStderrEnabled(false);
  batch.PopClip();
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "PopClip"), 1);
}

TEST(Batch2D, NineSliceKeepsBorderPixelsAndShrinksThemWhenSmall) {
  Texture tex(Image::Solid(32, 32, Color::White()));
  Batch2D batch;
  batch.Begin({800, 600});
  batch.DrawNineSlice({100, 100, 200, 80}, &tex, {8, 8, 8, 8});
  const auto& v = batch.vertices();
  ASSERT_EQ(v.size(), 36u);
  // Bottom-left cell: 8x8 pixels mapping to the texture's 8x8 corner.
  EXPECT_EQ(v[0].position, (Vec2{100, 100}));
  EXPECT_EQ(v[2].position, (Vec2{108, 108}));
  EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f);
  EXPECT_FLOAT_EQ(v[2].uv.y, 0.25f);
  // Top-right cell ends on the rectangle's corner.
  EXPECT_EQ(v[35 - 1].position, (Vec2{300, 180}));

  batch.Begin({800, 600});
  batch.DrawNineSlice({0, 0, 10, 100}, &tex, {8, 8, 8, 8});  // narrower than both borders
  float maxX = 0;
  for (const auto& vx : batch.vertices()) maxX = std::max(maxX, vx.position.x);
  EXPECT_FLOAT_EQ(maxX, 10);
  // The middle column has no width and is left out; the command counts only what was drawn.
  EXPECT_EQ(batch.vertices().size(), 24u);
  ASSERT_EQ(batch.commands().size(), 1u);
  EXPECT_EQ(batch.commands()[0].indexCount, batch.indices().size());
}

TEST(Batch2D, RoundedRectStaysInsideAndCutsTheCorners) {
  Batch2D batch;
  batch.Begin({800, 600});
  const Rect r{10, 20, 100, 40};
  batch.DrawRoundedRect(r, Color::White(), 50);  // clamped to 20
  bool cornerCovered = false;
  for (const auto& v : batch.vertices()) {
    EXPECT_GE(v.position.x, r.x - 1e-3f);
    EXPECT_LE(v.position.x, r.x + r.width + 1e-3f);
    EXPECT_GE(v.position.y, r.y - 1e-3f);
    EXPECT_LE(v.position.y, r.y + r.height + 1e-3f);
    cornerCovered |= (v.position - Vec2{r.x, r.y}).Length() < 1;
  }
  EXPECT_FALSE(cornerCovered);
  // A radius of zero is a plain rectangle.
  batch.Begin({800, 600});
  batch.DrawRoundedRect(r, Color::White(), 0);
  EXPECT_EQ(batch.vertices().size(), 4u);
}

TEST(Batch2D, TextUsesTheFontAtlasUpright) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  Batch2D batch;
  batch.Begin({800, 600});
  TextStyle style;
  batch.DrawText({0, 0, 300, 50}, "Hi", style);
  ASSERT_EQ(batch.commands().size(), 1u);
  EXPECT_EQ(batch.commands()[0].texture, Font::Default()->texture().get());
  ASSERT_EQ(batch.vertices().size(), 8u);
  // Quad corners: 0 bottom-left, 3 top-left; the atlas is stored top-down, so v flips.
  EXPECT_GT(batch.vertices()[0].uv.y, batch.vertices()[3].uv.y);
}

}  // namespace
}  // namespace hf
