#include "app/SimCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/core/ServiceLocator.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/player/Player.h"

namespace hf {

namespace {
const char* kUsage =
    "usage: hoopfling sim --scene NAME --drag DX,DY [--powerup TYPE] [--seconds S] [--stop-at "
    "load]\n"
    "  --drag DX,DY    pointer movement from the aiming anchor, pixels, y up\n"
    "  --powerup TYPE  Trajectory, FreezeTime or DownwardSlam (or 0, 1, 3)\n"
    "  --seconds S     game seconds to run after the release (default 10)\n"
    "  --stop-at load  stop once the level has loaded, before its first physics step\n"
    "                  (times the process start)\n";

bool ParsePowerup(const std::string& s, PowerupType& out) {
  if (s == "Trajectory" || s == "0") return out = PowerupType::Trajectory, true;
  if (s == "FreezeTime" || s == "1") return out = PowerupType::FreezeTime, true;
  if (s == "DownwardSlam" || s == "3") return out = PowerupType::DownwardSlam, true;
  return false;  // Portal needs two taps on the screen: not a headless shot
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "hoopfling sim: %s\n%s", message.c_str(), kUsage);
  return 2;
}
}  // namespace

int SimCommand::Run(int argc, char** argv) {
  ShotOptions o;
  bool haveDrag = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Fail(a + " needs a value");
    std::string v = argv[++i];
    if (a == "--scene") {
      o.scene = v;
    } else if (a == "--drag") {
      float x = 0, y = 0;
      char tail = 0;
      if (std::sscanf(v.c_str(), "%f,%f%c", &x, &y, &tail) != 2)
        return Fail("--drag takes DX,DY in pixels, for example -200,-120");
      o.drag = {x, y};
      haveDrag = true;
    } else if (a == "--powerup") {
      PowerupType t;
      if (!ParsePowerup(v, t)) return Fail("unknown --powerup " + v);
      o.powerup = t;
    } else if (a == "--seconds") {
      char* end = nullptr;
      o.seconds = std::strtod(v.c_str(), &end);
      if (*end || o.seconds <= 0) return Fail("--seconds needs a positive number");
    } else if (a == "--stop-at") {
      if (v != "load") return Fail("--stop-at takes load");
      o.stopAfterLoad = true;
    } else {
      return Fail("unknown option " + a);
    }
  }
  if (o.scene.empty() || !haveDrag) return Fail("--scene and --drag are required");
  // A won shot records its stars in the player's record: unless told where,
  // play in a scratch data folder so that a shot never touches the real save.
  std::filesystem::path scratch;
  if (const char* dir = std::getenv("HOOPFLING_DATA_DIR"); !dir || !*dir) {
    scratch =
        std::filesystem::temp_directory_path() / ("hoopfling-sim-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    setenv("HOOPFLING_DATA_DIR", scratch.c_str(), 1);
  }
  ShotResult r = ShotSimulator::Run(o);
  if (!scratch.empty()) {
    if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
  }
  if (!r.loaded) return 1;
  std::printf("%s\n", r.ToJson().c_str());
  std::fflush(stdout);  // the line is out before the process waits for a save at exit
  return 0;
}

}  // namespace hf
