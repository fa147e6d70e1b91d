// Dear ImGui over the game in a real window: a press on a tool window is the
// tools' and never the game's, a press beside it is the game's, and a frame
// with no visible panel draws nothing and keeps nothing. Needs a display;
// with none, DebugGuiUnderXvfb reruns it under xvfb-run.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/XvfbSupport.h"

namespace hf {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(DebugGuiWindow, PressesOnAToolWindowStayWithTheTools) {
  if (!test::HaveDisplay()) GTEST_SKIP() << "no display (DebugGuiUnderXvfb runs this)";
  auto window = Window::Create(
      {.title = "tools test", .width = 320, .height = 240, .resizable = false, .vsync = false});
  ASSERT_TRUE(window);
  Engine engine;
  auto& render = engine.GetOrCreateSystem<RenderSystem>();
  ASSERT_TRUE(render.AttachWindow(*window));
  auto& tools = engine.GetOrCreateSystem<DebugGui>();
  ASSERT_TRUE(tools.AttachWindow(*window));
  auto& events = engine.GetOrCreateSystem<ui::EventSystem>();

  bool shown = true;
  int drawn = 0;
  tools.AddPanel([&] { return shown; },
                 [&] {
                   ++drawn;
                   ImGui::SetNextWindowPos(ImVec2(0, 0));
                   ImGui::SetNextWindowSize(ImVec2(100, 80));
                   ImGui::Begin("tool", nullptr, ImGuiWindowFlags_NoTitleBar);
                   ImGui::Button("button");
                   ImGui::End();
                 });
  auto frame = [&](Image& pixels) {
    engine.Frame(1.0 / 60.0);
    ASSERT_TRUE(render.ReadPixels(pixels));
    window->SwapBuffers();
  };
  Image with, without;
  frame(with);
  EXPECT_EQ(drawn, 1);

  // Screen pixels have their origin at the bottom-left; SDL's at the top-left.
  EXPECT_TRUE(tools.CoversPoint(Vec2{50, 240 - 40}));
  EXPECT_FALSE(tools.CoversPoint(Vec2{200, 40}));
  EXPECT_TRUE(events.IsPointerOverUI(Vec2{50, 240 - 40})) << "the tools count as UI";
  EXPECT_TRUE(tools.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 40)));
  EXPECT_TRUE(tools.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 250, 200)))
      << "the release of the tools' press is theirs wherever it lands";
  EXPECT_FALSE(tools.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 250, 200)));
  EXPECT_FALSE(tools.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 50, 40)))
      << "a press that began on the game ends on the game";

  shown = false;
  frame(without);
  EXPECT_EQ(drawn, 1) << "no visible panel: no ImGui frame";
  EXPECT_FALSE(tools.CoversPoint(Vec2{50, 240 - 40}));
  EXPECT_FALSE(tools.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 40)));
  tools.HandleSdlEvent(Mouse(SDL_MOUSEBUTTONUP, 50, 40));
  const Rgba8 a = with.At(50, 240 - 40), b = without.At(50, 240 - 40);
  EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b) << "the tool window was drawn on top";
}

TEST(DebugGuiUnderXvfb, WindowTestPasses) {
  if (test::HaveDisplay()) GTEST_SKIP() << "a display is present: the window test ran directly";
  if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup)";
  std::string out;
  int rc =
      test::RunWithDisplay("'" + test::SelfPath() + "' --gtest_filter='DebugGuiWindow.*'", out);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out;
  EXPECT_EQ(out.find("SKIPPED"), std::string::npos) << out;
}

}  // namespace
}  // namespace hf
