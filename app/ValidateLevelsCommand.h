// `hoopfling validate-levels [--jobs N] [--step PX] [--write] [--map]
//                            [--level SCENE]`:
// proves every challenge level of ChallengeConfig winnable. For each level it
// plays a search of drags through the shot simulator (the code path of
// `hoopfling sim`; see game/devtools/LevelSearch.h), prints a table with a
// winning drag per star value and its tolerance, and exits 1 when a level
// lacks a win at some star value or its 3-star win is a single lucky point.
// --write stores the winning drags in assets/config/LevelShots.json (the
// level tests replay them); --map prints each level's grid of outcomes;
// --level plays only the named scenes (any level scene, listed or not).
// Shots run in N worker processes (default 6), each shot on a fresh engine;
// every worker plays in a scratch data folder, so no shot touches the
// player's save.
#pragma once

namespace hf {

class ValidateLevelsCommand {
 public:
  /// argv[0] is "validate-levels". Returns the exit code: 0 every level
  /// passes, 1 some level fails (or the levels could not be read), 2 bad options.
  static int Run(int argc, char** argv);
};

}  // namespace hf
