// ShotSimulator: plays one shot of a level headless, for `hoopfling sim`, the
// level tools and the benchmark. It loads the scene on the virtual clock
// (60 frames a second) with a 1280x720 virtual screen, presses the pointer at
// the ragdoll's aiming anchor, moves it by `drag` pixels (y up) over a
// quarter of a second, releases it, and runs until the shot is decided or
// `seconds` of game time have passed since the release. The shot is judged
// as the level is: the ball entering a hoop of the star value of the opening
// it passed is a success, any other hoop entry a foul, the ragdoll coming to
// rest first a failure. The same inputs give the same result every run.
//
// A barrel that fires on a tap holds the ragdoll until the player taps the
// screen: with `tap` set, the simulator taps (presses, and releases two frames
// later) `tap` physics steps after a barrel caught the ragdoll, each time one
// catches it. Without it no tap comes and such a barrel keeps the ragdoll.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/PowerupType.h"

namespace hf {

class Engine;

struct ShotOptions {
  std::string scene;
  Vec2 drag;
  std::optional<PowerupType> powerup;
  double seconds = 10;
  /// Physics steps from a barrel catching the ragdoll to the tap that fires it.
  std::optional<int32_t> tap;
  uint32_t seed = 1;  ///< the game's generator starts from this seed (hoop spawn areas)
  /// Root objects of the scene switched off before the shot (by name): a
  /// level without its element, to prove a hoop needs it.
  std::vector<std::string> without;
  /// Called with the shot's engine before the scene loads (tests install a
  /// recording sound device or listen to events here).
  std::function<void(Engine&)> prepare;
  /// Stop once the scene has loaded, before the first physics step (the
  /// result is "none" with 0 steps): what a process pays to start.
  bool stopAfterLoad = false;
};

struct ShotResult {
  bool loaded = false;          ///< false: the scene or its ragdoll was missing (logged)
  std::string result = "none";  ///< success, foul, failure or none
  int32_t opening = 0;          ///< star value of the opening passed, 0 for none
  int32_t hoop = 0;             ///< star value of the hoop entered, 0 for none
  int64_t steps = 0;            ///< physics steps run from the load to the end
  Vec3 center;                  ///< the ragdoll's centre at the end
  Vec2 launchDrag;  ///< the drag vector the ragdoll launched with, pixels (not in the JSON)
  /// One line of JSON.
  std::string ToJson() const;
};

class ShotSimulator {
 public:
  static ShotResult Run(const ShotOptions& options);
};

}  // namespace hf
