// The real window driven by the operating system's input: the game runs in
// its window under Xvfb, xdotool clicks the main menu's challenge button with
// the X server's pointer, and the challenge list must open. This proves the
// path from SDL's mouse events to the buttons, which every other test skips by
// feeding the input system directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/game/playthrough/PlaythroughFixture.h"
#include "tests/game/playthrough/WindowScript.h"
#include "tests/support/XvfbSupport.h"

namespace hf::test {
namespace {

class WindowSmokeTest : public PlaythroughTest {};

TEST_F(WindowSmokeTest, AClickOnTheChallengeButtonOpensTheChallengeList) {
  // Always a display of its own: clicks on a developer's desktop would land
  // wherever the pointer is.
  if (!HaveXvfb()) GTEST_SKIP() << "needs xvfb-run";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";

  // Where the button sits in a 1280x720 window: the same layout, run headless.
  Start();
  auto point = Driver().PointOf("UIMainMenu/Buttons/Play Button");
  ASSERT_TRUE(point.has_value());
  int x = int(std::lround(point->x));
  int y = Driver().height() - int(std::lround(point->y));  // X counts rows from the top
  Quit();

  std::string log = (Dir() / "window.log").string();
  std::string command = "sh " HF_TEST_DIR "/game/playthrough/fixtures/click_challenges.sh " +
                        BuildDir() + "/app/hoopfling " + log + " " + std::to_string(x) + " " +
                        std::to_string(y);
  std::string report;
  int rc = RunWindowScript(command, log, report);
  EXPECT_EQ(rc, 0) << "(3 no window, 4 no menu, 5 no list, 6 the game ended, 7 no X server)\n"
                   << report;
}

}  // namespace
}  // namespace hf::test
