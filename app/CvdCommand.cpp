/*
 * Loads one PNG and writes a recoloured copy for each kind in ColorVision::kAll. Run checks the
 * arguments, loads the image and prints the written paths; WriteSimulations does the files and can
 * be called without a command line.
 */
#include "app/CvdCommand.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/ColorVision.h"
#include "engine/render/Image.h"

namespace hf {

namespace {
constexpr const char* kUsage =
    "usage: hoopfling cvd IMAGE OUTDIR\n"
    "  writes IMAGE as seen with protanopia, deuteranopia and tritanopia:\n"
    "  OUTDIR/<name>-protanopia.png, -deuteranopia.png, -tritanopia.png\n";
}  // namespace

std::vector<std::filesystem::path> CvdCommand::WriteSimulations(const Image& image,
                                                                const std::filesystem::path& dir,
                                                                const std::string& stem) {
  std::vector<std::filesystem::path> written;
  std::error_code ec;
  // The error code is not looked at here: a folder that could not be made shows up as a failed
  // WritePng below.
  std::filesystem::create_directories(dir, ec);
  for (Dichromacy d : ColorVision::kAll) {
    // A fresh copy each time, because Simulate changes the image in place and the kinds must not
    // add up.
    Image sim = image;
    ColorVision::Simulate(sim, d);
    const auto path = dir / (stem + "-" + std::string(ColorVision::Name(d)) + ".png");
    // Files already written stay on disk, though their paths are not returned.
    if (!sim.WritePng(path.string())) return {};  // WritePng has said why
    written.push_back(path);
  }
  return written;
}

int CvdCommand::Run(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    // Help wins wherever it stands, before the arguments are counted.
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    args.emplace_back(argv[i]);
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "hoopfling cvd: takes an image and a folder\n%s", kUsage);
    return 2;
  }
  const Image image = Image::LoadPng(args[0]);
  if (image.empty()) return 1;  // LoadPng has said why
  const auto written =
      WriteSimulations(image, args[1], std::filesystem::path(args[0]).stem().string());
  for (const auto& p : written) std::printf("%s\n", p.string().c_str());
  return written.empty() ? 1 : 0;
}

}  // namespace hf
