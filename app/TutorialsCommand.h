// `hoopfling tutorials`: the tutorial catalogue, every tutorial task with the
// caption it shows with default parameters, and every tree file under
// assets/trees as indented captions. Trees with faults are reported as the
// game would report them. Headless; exits 1 when a tree file cannot be used.
#pragma once

namespace hf {

class TutorialsCommand {
 public:
  /// argv[0] is "tutorials".
  static int Run(int argc, char** argv);
};

}  // namespace hf
