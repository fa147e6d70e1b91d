// RunWindowScript: runs one of the scripts in fixtures/ that drive the real
// window, always on a display of its own (on a developer's desktop the
// clicks would land wherever the pointer is). Status 7 means the X server did
// not come up for the game, so another display is started, three tries in
// all. Returns the script's exit status; `report` gets the script's output
// followed by the game's log (the file `log`), for the failure message.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/storage/StorageFixture.h"
#include "tests/support/XvfbSupport.h"

namespace hf::test {

inline int RunWindowScript(const std::string& command, const std::string& log,
                           std::string& report) {
  std::string output;
  int rc = -1;
  {
    ScopedEnv ownDisplay("DISPLAY", nullptr);
    for (int attempt = 0; attempt < 3; ++attempt)
      if ((rc = RunWithDisplay(command, output)) != 7) break;
  }
  std::ifstream in(log);
  std::stringstream game;
  game << in.rdbuf();
  report = output + "\n--- game log ---\n" + game.str();
  return rc;
}

}  // namespace hf::test
