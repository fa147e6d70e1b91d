// `hoopfling cvd IMAGE OUTDIR`: writes IMAGE (a PNG, such as a tour
// screenshot) three times into OUTDIR as it looks under protanopia,
// deuteranopia and tritanopia: OUTDIR/<name>-protanopia.png and so on. Needs
// no display and starts no game.
#pragma once

#include <filesystem>
#include <vector>

namespace hf {

class Image;

class CvdCommand {
 public:
  /// argv[0] is "cvd". Returns 0 written, 1 unreadable image or unwritable
  /// folder, 2 bad arguments.
  static int Run(int argc, char** argv);
  /// Writes the three simulations of `image` as OUTDIR/<stem>-<deficiency>.png;
  /// the paths written, empty when one failed (logged).
  static std::vector<std::filesystem::path> WriteSimulations(const Image& image,
                                                             const std::filesystem::path& dir,
                                                             const std::string& stem);
};

}  // namespace hf
