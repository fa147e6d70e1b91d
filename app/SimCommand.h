// `hoopfling sim --scene NAME --drag DX,DY [--powerup TYPE] [--seconds S]`:
// simulates one shot of a level headless (see game/gameplay/ShotSimulator.h)
// and prints one JSON line: result, the star values of the opening passed
// and of the hoop entered, the physics steps run, the ragdoll's final centre.
// TYPE is Trajectory, FreezeTime or DownwardSlam (a name or its number);
// S defaults to 10 seconds after the release.
#pragma once

namespace hf {

class SimCommand {
 public:
  /// argv[0] is "sim". Returns the exit code: 0 simulated, 1 the scene could
  /// not be played, 2 bad options.
  static int Run(int argc, char** argv);
};

}  // namespace hf
