#include "app/SimCommand.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include <spdlog/fmt/fmt.h>

#include "app/Arguments.h"
#include "app/ScratchFolder.h"
#include "game/core/ServiceLocator.h"
#include "game/gameplay/ShotSimulator.h"
#include "game/player/Player.h"

namespace hf {

namespace {
const char* kUsage =
    "usage: hoopfling sim --scene NAME --drag DX,DY [--powerup TYPE] [--seconds S] [--seed N]\n"
    "                 [--tap STEPS] [--stop-at load]\n"
    "  --drag DX,DY    pointer movement from the aiming anchor, pixels, y up\n"
    "  --tap STEPS     tap the screen this many physics steps after a barrel caught\n"
    "                  the ragdoll (fires a barrel that waits for a tap)\n"
    "  --powerup TYPE  Trajectory, FreezeTime or DownwardSlam (or 0, 1, 3)\n"
    "  --seconds S     game seconds to run after the release (default 10)\n"
    "  --seed N        seed of the game's random numbers, as a run's (default 1)\n"
    "  --stop-at load  stop once the level has loaded, before its first physics step\n"
    "                  (times the process start)\n";

// Far beyond the 1280x720 screen the shot is aimed on; the launch clamps
// long drags anyway, so this only keeps the numbers meaningful.
constexpr double kMaxDrag = 10000;
constexpr double kMaxSeconds = 600;
constexpr int kMaxTapSteps = 36000;  // the longest shot's steps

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
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) return Fail(a + " needs a value");
    std::string v = argv[++i];
    if (a == "--scene") {
      o.scene = v;
    } else if (a == "--drag") {
      size_t comma = v.find(',');
      auto x = app::ParseNumber(std::string_view(v).substr(0, comma), -kMaxDrag, kMaxDrag);
      auto y = comma == std::string::npos
                   ? std::nullopt
                   : app::ParseNumber(std::string_view(v).substr(comma + 1), -kMaxDrag, kMaxDrag);
      if (!x || !y)
        return Fail(fmt::format("--drag takes DX,DY in pixels from {} to {}, for example -200,-120",
                                -kMaxDrag, kMaxDrag));
      o.drag = Vec2{float(*x), float(*y)};
      haveDrag = true;
    } else if (a == "--powerup") {
      PowerupType t;
      if (!ParsePowerup(v, t)) return Fail("unknown --powerup " + v);
      o.powerup = t;
    } else if (a == "--seed") {
      char* end = nullptr;
      unsigned long seed = std::strtoul(v.c_str(), &end, 10);
      if (v.empty() || *end || seed > 0xffffffffUL) return Fail("--seed needs a whole number");
      o.seed = uint32_t(seed);
    } else if (a == "--seconds") {
      auto seconds = app::ParseNumber(v, 0, kMaxSeconds);
      if (!seconds || *seconds <= 0)
        return Fail(fmt::format("--seconds takes game seconds above 0, at most {}", kMaxSeconds));
      o.seconds = *seconds;
    } else if (a == "--tap") {
      auto steps = app::ParseInteger(v, 0, kMaxTapSteps);
      if (!steps) return Fail(fmt::format("--tap takes physics steps from 0 to {}", kMaxTapSteps));
      o.tap = *steps;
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
  std::optional<app::ScratchFolder> scratch;
  if (const char* dir = std::getenv("HOOPFLING_DATA_DIR"); !dir || !*dir) {
    scratch.emplace("sim");
    setenv("HOOPFLING_DATA_DIR", scratch->Path().c_str(), 1);
  }
  ShotResult r = ShotSimulator::Run(o);
  // What the shot recorded is on disk before the scratch folder goes or, in
  // a folder of the caller's, before the process ends.
  if (Player* player = ServiceLocator::Find<Player>()) player->FlushPendingSave();
  if (!r.loaded) return 1;
  std::printf("%s\n", r.ToJson().c_str());
  std::fflush(stdout);  // the line is out before the process waits for a save at exit
  return 0;
}

}  // namespace hf
