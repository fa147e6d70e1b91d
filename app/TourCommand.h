// `hoopfling tour OUTDIR [--size WxH] [--only challenge|endless]`: plays the
// game from its first scene in a window on the virtual clock, as a first-time
// player would, and writes a screenshot of every step into OUTDIR (created if
// missing): the main menu, the shop's first-visit tutorial through the free
// first powerup and its categories, the challenge list (and scrolled to its
// end and back with the mouse wheel), level 1 with the first throw's
// tutorial, the flight, the success screen, level 2, the pause screen, the
// way back to the menu, the bundle offer, a coin pack, a skin and a powerup
// bought, the first usable powerup's tutorial, an endless run, its failure
// screen and the menu again; then German is chosen on the settings screen and
// the main menu, a won level's success screen and an endless run's failure
// screen are shown in it (--only keeps the main menu, the first shop visit
// and one of the two first parts). Each step
// waits for what the player would see (a screen on top, a ragdoll ready) with
// a limit; a step that runs out writes its picture with "-failed" and the
// command stops with exit code 1. Needs a display (Xvfb is enough). The
// player's data goes to the usual data folder, so point HOOPFLING_DATA_DIR at
// a fresh one for a first-time run.
#pragma once

namespace hf {

class TourCommand {
 public:
  /// argv[0] is "tour". Returns the process exit code.
  static int Run(int argc, char** argv);
};

}  // namespace hf
