// The GL renderer against real pixels: sky, lighting, depth, blending, layers
// and the 2D batch (rects, clips, textures, text), and static batches against
// the meshes they stand for. These need a display; with
// none, GlRenderUnderXvfb reruns them in a child process under xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/XvfbSupport.h"

#include <epoxy/gl.h>

namespace hf {
namespace {

constexpr Vec2 kSize{320, 240};

class GlRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!test::HaveDisplay()) return;
    window_ = Window::Create({.title = "render test",
                              .width = 320,
                              .height = 240,
                              .resizable = false,
                              .vsync = false})
                  .release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!test::HaveDisplay()) GTEST_SKIP() << "no display (GlRenderUnderXvfb runs these)";
    ASSERT_TRUE(window_) << "no GL 3.3 core window";
    ASSERT_EQ(window_->framebufferSize(), kSize);
    ASSERT_TRUE(renderer.Init());
    renderer.BeginFrame(kSize);
    camera.sky = {Color::Hex(0x204060), Color::Hex(0x80C0FF)};
  }
  Image Finish() {
    renderer.EndFrame();
    Image img;
    EXPECT_TRUE(renderer.ReadPixels(img));
    window_->SwapBuffers();
    return img;
  }
  static void ExpectPixel(const Image& img, int x, int y, Rgba8 want, int tolerance = 2) {
    Rgba8 got = img.At(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
  }

  static Window* window_;
  Renderer renderer{RenderBackend::OpenGL, window_ ? window_->contextGeneration() : 0};
  ViewCamera camera;  // at x = -10 looking along +x
  std::shared_ptr<Mesh> box = Primitives::Box({2, 2, 2});
};
Window* GlRender::window_ = nullptr;

// First in the suite: later tests open and close a second window, and the
// display's own focus events for that would race with the ones pushed here.
TEST_F(GlRender, WindowReportsFocusMinimiseAndCloseOnce) {
  renderer.EndFrame();
  std::vector<std::string> calls;
  window_->onFocusChanged = [&](bool f) { calls.push_back(f ? "focus" : "blur"); };
  window_->onMinimizedChanged = [&](bool m) { calls.push_back(m ? "minimise" : "restore"); };
  int events = 0;
  window_->onEvent = [&](const SDL_Event&) { ++events; };
  auto push = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
    SDL_PushEvent(&e);
  };
  // Start from a known state: whatever the display sent, then focus.
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  push(SDL_WINDOWEVENT_RESTORED);
  window_->PollEvents();
  calls.clear();
  events = 0;
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_FOCUS_LOST);  // repeated: no second call
  push(SDL_WINDOWEVENT_MINIMIZED);
  window_->PollEvents();
  EXPECT_TRUE(window_->suspended());
  EXPECT_FALSE(window_->focused());
  EXPECT_TRUE(window_->minimized());
  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  window_->PollEvents();
  EXPECT_FALSE(window_->suspended());
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "minimise", "restore", "focus"}));
  EXPECT_EQ(events, 5) << "every event reaches the listener";
  // Another window's events reach the listener but leave this window's state alone.
  SDL_Event foreign{};
  foreign.type = SDL_WINDOWEVENT;
  foreign.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  foreign.window.windowID = SDL_GetWindowID(window_->sdlWindow()) + 100;
  SDL_PushEvent(&foreign);
  window_->PollEvents();
  EXPECT_TRUE(window_->focused());
  EXPECT_EQ(events, 6);
  EXPECT_FALSE(window_->closeRequested());
  push(SDL_WINDOWEVENT_CLOSE);
  window_->PollEvents();
  EXPECT_TRUE(window_->closeRequested());
  window_->onFocusChanged = nullptr;
  window_->onMinimizedChanged = nullptr;
  window_->onEvent = nullptr;
}

TEST_F(GlRender, SkyGradientAndDirectionalLight) {
  renderer.AddCamera(camera);
  // Light straight along +x: the face toward the camera gets all of it.
  renderer.SetLight({{1, 0, 0}, Color::White(), 0.5f, {0.2f, 0.2f, 0.2f, 1}});
  renderer.DrawMesh(*box, Material::Lit({1, 0.5f, 0}), Mat4::Translate({0, 0, -2}));
  renderer.DrawMesh(*box, Material::Unlit({1, 0.5f, 0}), Mat4::Translate({0, 0, 2}));
  Image img = Finish();
  ExpectPixel(img, 5, 0, Rgba8::From(camera.sky.bottom), 4);
  ExpectPixel(img, 5, 239, Rgba8::From(camera.sky.top), 4);
  Vec3 lit = camera.WorldToScreenPoint({-1, 0, -2}, kSize);
  Vec3 unlit = camera.WorldToScreenPoint({-1, 0, 2}, kSize);
  ExpectPixel(img, int(lit.x), int(lit.y), Rgba8::From({0.7f, 0.35f, 0}));  // (0.2 + 0.5) * colour
  ExpectPixel(img, int(unlit.x), int(unlit.y), Rgba8::From({1, 0.5f, 0}));
}

TEST_F(GlRender, DepthBlendingAndLayers) {
  camera.cullingMask = ~(1u << 3);
  renderer.AddCamera(camera);
  // Submitted far first and near first: the near box wins either way.
  renderer.DrawMesh(*box, Material::Unlit(Color::Hex(0x0000FF)), Mat4::Translate({-2, 2, -3}));
  renderer.DrawMesh(*box, Material::Unlit(Color::Hex(0xFF0000)), Mat4::Translate({2, 2, -3}));
  renderer.DrawMesh(*box, Material::Unlit(Color::Hex(0xFF0000)), Mat4::Translate({2, 2, 3}));
  renderer.DrawMesh(*box, Material::Unlit(Color::Hex(0x0000FF)), Mat4::Translate({-2, 2, 3}));
  // Half-transparent red over opaque blue, submitted before it.
  renderer.DrawMesh(*box, Material::Unlit({1, 0, 0, 0.5f}), Mat4::Translate({-4, 0, 0}));
  renderer.DrawMesh(*box, Material::Unlit(Color::Hex(0x0000FF)), Mat4::Translate({0, 0, 0}));
  // On a layer the camera skips, right in front of everything.
  renderer.DrawMesh(*box, Material::Unlit(Color::Hex(0x00FF00)), Mat4::Translate({-6, 0, 0}), 3);
  Image img = Finish();
  for (Vec3 p : {Vec3{-3, 2, -3}, Vec3{-3, 2, 3}}) {
    Vec3 s = camera.WorldToScreenPoint(p, kSize);
    ExpectPixel(img, int(s.x), int(s.y), {0, 0, 255, 255});
  }
  // The centre: through the skipped green box, the blend of red over blue.
  ExpectPixel(img, 160, 120, {128, 0, 128, 255}, 3);
}

TEST_F(GlRender, TwoDimensionalRectsClipsTexturesAndText) {
  // No camera: the 2D batches draw over whatever is there (black after the clear).
  renderer.overlay().DrawRect({0, 0, 60, 60}, Color::Hex(0xFF0000));
  renderer.ui().DrawRect({30, 0, 60, 60}, Color::Hex(0x00FF00));  // UI above the overlay
  renderer.ui().PushClip({100, 0, 20, 20});
  renderer.ui().DrawRect({100, 0, 60, 60}, Color::Hex(0xFFFF00));
  renderer.ui().PopClip();
  Image checker(2, 2);
  checker.Set(0, 0, {255, 0, 255, 255});
  checker.Set(1, 0, {0, 255, 255, 255});
  checker.Set(0, 1, {0, 255, 255, 255});
  checker.Set(1, 1, {255, 0, 255, 255});
  Texture tex(checker, Texture::Filter::Nearest);
  renderer.ui().DrawSprite({200, 0, 40, 40}, &tex);
  TextStyle style;
  style.size = 40;
  style.color = Color::White();
  renderer.ui().DrawText({0, 150, 320, 60}, "HH", style);
  Image img = Finish();

  ExpectPixel(img, 10, 10, {255, 0, 0, 255});
  ExpectPixel(img, 45, 10, {0, 255, 0, 255});
  ExpectPixel(img, 110, 10, {255, 255, 0, 255});
  ExpectPixel(img, 110, 30, {0, 0, 0, 255});  // clipped away
  ExpectPixel(img, 130, 10, {0, 0, 0, 255});
  ExpectPixel(img, 205, 5, {255, 0, 255, 255});  // texture row 0 is at the bottom
  ExpectPixel(img, 235, 5, {0, 255, 255, 255});
  ExpectPixel(img, 205, 35, {0, 255, 255, 255});
  int white = 0, outside = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool inText = y >= 150 && y < 210;
      Rgba8 p = img.At(x, y);
      if (inText && p.r > 200 && p.g > 200 && p.b > 200) ++white;
      if (y >= 60 && !inText && (p.r | p.g | p.b) != 0) ++outside;
    }
  }
  EXPECT_GT(white, 200) << "the glyphs' ink";
  EXPECT_EQ(outside, 0);
}

// UI calls that share a command (untextured ones drawn with the font atlas,
// text whose clip cuts nothing) give exactly the pixels each gives on its own.
TEST_F(GlRender, SharedUiCommandsDrawWhatSeparateOnesDrew) {
  Font* font = Font::Default();
  if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  ASSERT_TRUE(font->texture()->hasWhiteUv()) << "the atlas keeps a white texel";
  TextStyle style;
  style.size = 30;
  style.color = {1, 1, 0.5f, 0.8f};
  const std::function<void(Batch2D&)> calls[] = {
      [](Batch2D& b) {
        b.DrawRect({10, 10, 60, 40}, Color::Hex(0xFF8000));
      },
      [&](Batch2D& b) {
        b.DrawText({80, 10, 120, 40}, "Hi", style);
      },
      [](Batch2D& b) {
        b.DrawRoundedRect({210, 10, 100, 40}, {0.2f, 0.6f, 1, 0.5f}, 12);
      },
      [&](Batch2D& b) {
        b.PushClip({10.5f, 80.5f, 150, 50});
        b.DrawText({10.5f, 80.5f, 150, 50}, "Clip", style);
        b.PopClip();
      },
      [](Batch2D& b) {
        b.PushClip({170, 80, 60, 30});
        b.DrawRect({170, 80, 100, 60}, Color::Hex(0x40FF40));
        b.PopClip();
      },
  };
  for (const auto& call : calls) call(renderer.ui());
  EXPECT_EQ(renderer.ui().commands().size(), 2u) << "all but the cut rectangle in one";
  const Image together = Finish();
  // Apart, each call on the black of a new frame; they do not overlap.
  std::vector<int> sum(size_t(kSize.x * kSize.y) * 3, 0);
  for (const auto& call : calls) {
    renderer.BeginFrame(kSize);
    call(renderer.ui());
    const Image alone = Finish();
    for (int y = 0; y < int(kSize.y); ++y)
      for (int x = 0; x < int(kSize.x); ++x) {
        const Rgba8 p = alone.At(x, y);
        int* s = &sum[(size_t(y) * size_t(kSize.x) + size_t(x)) * 3];
        s[0] += p.r, s[1] += p.g, s[2] += p.b;
      }
  }
  int differing = 0, lit = 0;
  for (int y = 0; y < int(kSize.y); ++y)
    for (int x = 0; x < int(kSize.x); ++x) {
      const Rgba8 p = together.At(x, y);
      const int* s = &sum[(size_t(y) * size_t(kSize.x) + size_t(x)) * 3];
      if (p.r != s[0] || p.g != s[1] || p.b != s[2]) ++differing;
      if (p.r | p.g | p.b) ++lit;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 8000) << "the calls drew";
}

// Opaque meshes that share a mesh and a look are one draw, whatever their
// pose, and each shows as it does drawn on its own.
TEST_F(GlRender, SharedMeshesAreOneDrawOfTheSamePixels) {
  renderer.EndFrame();
  auto sphere = Primitives::Sphere(0.8f, 16, 8);
  Image stripes = Image::Solid(2, 1, Color::White());
  stripes.Set(1, 0, {90, 90, 90, 255});
  Material textured = Material::Lit(Color::Hex(0xF0C040));
  textured.texture = std::make_shared<Texture>(stripes);
  const Material red = Material::Lit(Color::Hex(0xE04020)),
                 blue = Material::Lit(Color::Hex(0x3060D0));
  struct Item {
    const Mesh* mesh;
    Material material;
    Mat4 model;
  };
  const Item items[] = {
      {box.get(), red, Mat4::Translate({0, 2, -3})},
      {sphere.get(), blue, Mat4::Translate({0, 2, 0})},
      {box.get(), red, Mat4::Translate({0, 2, 3}) * Mat4::Rotate(Quat::Euler({20, 30, 0}))},
      {sphere.get(), blue, Mat4::Translate({0, -2, -3})},
      {box.get(), red, Mat4::Translate({0, -2, 0}) * Mat4::ScaleM({1, -0.6f, 1.4f})},  // mirrored
      {box.get(), textured, Mat4::Translate({0, -2, 3})},
      {box.get(), Material::Unlit(Color::Hex(0x20C060)), Mat4::Translate({0, 0, 6})},
  };
  auto frame = [&](std::span<const Item> drawn) {
    renderer.BeginFrame(kSize);
    renderer.SetLight(
        {Vec3{1, -0.5f, 0.3f}.Normalized(), Color::White(), 0.8f, {0.2f, 0.2f, 0.2f, 1}});
    renderer.AddCamera(camera);
    for (const Item& i : drawn) renderer.DrawMesh(*i.mesh, i.material, i.model);
    return Finish();
  };
  const Image together = frame(items);
  EXPECT_EQ(renderer.stats().drawCalls, 1 + 4)
      << "the sky, the red boxes, the blue spheres, the textured box, the unlit box";
  const Image sky = frame({});
  std::vector<Image> alone;
  for (const Item& i : items) alone.push_back(frame({&i, 1}));
  // Apart, no two cover the same pixel: each pixel is the sky's or one mesh's.
  int differing = 0, covered = 0;
  for (int y = 0; y < int(kSize.y); ++y)
    for (int x = 0; x < int(kSize.x); ++x) {
      Rgba8 want = sky.At(x, y);
      for (const Image& a : alone)
        if (!(a.At(x, y) == sky.At(x, y))) want = a.At(x, y), ++covered;
      if (!(together.At(x, y) == want)) ++differing;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(covered, 6000) << "the meshes are in view";
}

// An untextured material is drawn without sampling a texture; it shows
// exactly what the white texture would give it.
TEST_F(GlRender, UntexturedMeshesDrawWhatAWhiteTextureDrew) {
  auto frame = [&](const std::shared_ptr<Texture>& texture) {
    renderer.BeginFrame(kSize);
    renderer.SetLight(
        {Vec3{1, -0.5f, 0.3f}.Normalized(), Color::White(), 0.8f, {0.2f, 0.2f, 0.2f, 1}});
    renderer.AddCamera(camera);
    for (bool lit : {true, false}) {
      Material m =
          lit ? Material::Lit({0.9f, 0.4f, 0.2f, 1}) : Material::Unlit({0.3f, 0.7f, 0.5f, 1});
      m.texture = texture;
      renderer.DrawMesh(
          *box, m,
          Mat4::Translate({0, 0, lit ? -2.0f : 2.0f}) * Mat4::Rotate(Quat::Euler({20, 30, 0})));
    }
    Material half = Material::Lit({0.2f, 0.5f, 1, 0.5f});
    half.texture = texture;
    renderer.DrawMesh(*box, half, Mat4::Translate({-3, 0, 0}));
    return Finish();
  };
  const Image plain = frame(nullptr), white = frame(Texture::White());
  int differing = 0;
  for (int y = 0; y < int(kSize.y); ++y)
    for (int x = 0; x < int(kSize.x); ++x) differing += plain.At(x, y) == white.At(x, y) ? 0 : 1;
  EXPECT_EQ(differing, 0);
}

TEST_F(GlRender, MeshEditsReuploadAndFreedMeshesReleaseTheirNames) {
  auto mesh = Primitives::Box({2, 2, 2});
  renderer.AddCamera(camera);
  renderer.DrawMesh(*mesh, Material::Unlit(Color::Hex(0xFF0000)), Mat4::Identity());
  Image before = Finish();
  ExpectPixel(before, 160, 120, {255, 0, 0, 255});
  GLuint vao = mesh->gpu().gpu.names[0];
  ASSERT_NE(vao, 0u);

  // Move every vertex 3 m up: after MarkChanged the GPU copy follows.
  for (auto& v : mesh->vertices()) v.position.y += 3;
  mesh->MarkChanged();
  renderer.BeginFrame(kSize);
  renderer.AddCamera(camera);
  renderer.DrawMesh(*mesh, Material::Unlit(Color::Hex(0xFF0000)), Mat4::Identity());
  Image after = Finish();
  EXPECT_NE(after.At(160, 120), (Rgba8{255, 0, 0, 255}));
  Vec3 up = camera.WorldToScreenPoint({-1, 3, 0}, kSize);
  ExpectPixel(after, int(up.x), int(up.y), {255, 0, 0, 255});

  mesh.reset();  // freed without GL work; the next frame deletes its names
  EXPECT_TRUE(glIsVertexArray(vao));
  renderer.BeginFrame(kSize);
  EXPECT_FALSE(glIsVertexArray(vao));
  renderer.EndFrame();
}

TEST_F(GlRender, ResourcesFollowANewContext) {
  // Upload a texture in this window's context...
  Texture red(Image::Solid(2, 2, Color::Hex(0xFF0000)));
  renderer.ui().DrawSprite({0, 0, 50, 50}, &red);
  ExpectPixel(Finish(), 10, 10, {255, 0, 0, 255});
  {
    // ...then draw it in a second window, whose context has never seen its names.
    auto other = Window::Create({.title = "second", .width = 320, .height = 240, .vsync = false});
    ASSERT_TRUE(other);
    ASSERT_NE(other->contextGeneration(), window_->contextGeneration());
    Renderer second(RenderBackend::OpenGL, other->contextGeneration());
    ASSERT_TRUE(second.Init());
    second.BeginFrame(kSize);
    second.ui().DrawSprite({0, 0, 50, 50}, &red);
    second.EndFrame();
    Image img;
    ASSERT_TRUE(second.ReadPixels(img));
    ExpectPixel(img, 10, 10, {255, 0, 0, 255});
  }
  window_->MakeCurrent();
  renderer.BeginFrame(kSize);
  renderer.ui().DrawSprite({0, 0, 50, 50}, &red);
  ExpectPixel(Finish(), 10, 10, {255, 0, 0, 255});
}

TEST_F(GlRender, StaticBatchesDrawWhatTheirMembersDrew) {
  renderer.EndFrame();
  Engine engine;
  Runner runner(engine);
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  ASSERT_TRUE(render.AttachWindow(*window_));
  render.SetStaticBatching(false);
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({-10, 0, 0});
  eye->transform().SetRotation(Quat::LookRotation({1, 0, 0}));
  eye->AddComponent<Camera>();
  // Rotated, unevenly scaled and nested, lit from the side: a vertex or a
  // normal carried into world space wrongly changes the picture.
  GameObject* group = GameObject::Create("Group");
  group->transform().SetLocalRotation(Quat::Euler({10, 30, 0}));
  group->transform().SetLocalScale({1, 1.5f, 0.5f});
  struct Part {
    Vec3 at, euler, scale;
    bool sphere;
    Color color;
  };
  const Part parts[] = {
      {{0, 1, -2}, {0, 45, 20}, {1, 0.5f, 2}, false, Color::Hex(0xE04020)},
      {{0, -1, -2}, {30, 0, 0}, {1, 1, 1}, true, Color::Hex(0xE04020)},
      {{1, 0, 2}, {0, 0, 60}, {2, 1, 1}, false, Color::Hex(0x3060D0)},
      {{-1, 1, 1}, {0, 0, 0}, {-1, 1, 1}, false, Color::Hex(0x3060D0)},  // mirrored
  };
  for (const Part& p : parts) {
    GameObject* go = GameObject::Create("Part");
    go->transform().SetParent(&group->transform());
    go->transform().SetLocalPosition(p.at);
    go->transform().SetLocalEulerAngles(p.euler);
    go->transform().SetLocalScale(p.scale);
    auto* m = go->AddComponent<MeshRenderer>();
    m->SetMesh(p.sphere ? Primitives::Sphere(1, 16, 8) : Primitives::Box());
    m->SetColor(p.color);
  }
  auto frame = [&](Image& img) {
    runner.RunFrames(StaticBatcher::kSettleFrames + 1);
    EXPECT_TRUE(render.ReadPixels(img));
    window_->SwapBuffers();
    return render.renderer().stats().drawCalls;
  };
  Image alone, batched;
  const int callsAlone = frame(alone);
  render.SetStaticBatching(true);
  const int callsBatched = frame(batched);
  ASSERT_EQ(render.staticBatcher().memberCount(), 4);
  EXPECT_EQ(callsBatched, callsAlone - 4 + 2) << "one draw per colour";
  // The same picture; a pixel on an edge may round the other way.
  int differing = 0, red = 0;
  for (int y = 0; y < int(kSize.y); ++y)
    for (int x = 0; x < int(kSize.x); ++x) {
      Rgba8 a = alone.At(x, y), b = batched.At(x, y);
      if (std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3)
        ++differing;
      if (a.r > a.g + 60 && a.r > a.b + 60) ++red;
    }
  EXPECT_LE(differing, 20) << "of " << int(kSize.x * kSize.y);
  EXPECT_GT(red, 1000) << "the red parts are in view";
}

TEST(GlRenderUnderXvfb, GlTestsPass) {
  if (test::HaveDisplay()) GTEST_SKIP() << "a display is present: the GL tests ran directly";
  if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup)";
  std::string out;
  std::string command = "'";
  command += test::SelfPath() + "' --gtest_filter='GlRender.*'";
  int rc = test::RunWithDisplay(command, out);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out;
  EXPECT_EQ(out.find("SKIPPED"), std::string::npos) << "the child has a display: nothing skips\n"
                                                    << out;
}

}  // namespace
}  // namespace hf
