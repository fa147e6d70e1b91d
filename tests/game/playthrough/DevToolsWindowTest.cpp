// The developer tools in the real window under Xvfb: `hoopfling --dev` asks
// its question, a click by the X server's pointer on "YES" answers it (the
// press goes through SDL and Dear ImGui's backends), and the C key opens the
// cheats screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/storage/StorageFixture.h"
#include "tests/game/playthrough/WindowScript.h"
#include "tests/support/XvfbSupport.h"

namespace hf::test {
namespace {

class DevToolsWindowTest : public DataFolderTest {};

TEST_F(DevToolsWindowTest, AClickAnswersTheConsoleAndTheCKeyOpensTheCheats) {
  if (!HaveXvfb()) GTEST_SKIP() << "needs xvfb-run";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
  std::string log = (Dir() / "window.log").string();
  std::string command = "sh " HF_TEST_DIR "/game/playthrough/fixtures/dev_tools.sh " + BuildDir() +
                        "/app/hoopfling " + log;
  std::string report;
  int rc = RunWindowScript(command, log, report);
  EXPECT_EQ(rc, 0) << "(3 no window, 4 no menu, 5 no answer, 6 the game ended, 7 no X server, "
                      "8 no cheats)\n"
                   << report;
}

}  // namespace
}  // namespace hf::test
