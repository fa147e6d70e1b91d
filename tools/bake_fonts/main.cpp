// bake_fonts STAMP FONT...: bakes each TrueType font's atlas at the default
// bake height into the generated assets, where Font::Load reads it instead
// of packing and rendering every glyph at each start. A missing font is
// skipped (the game bakes it at run time if it appears); STAMP is touched
// when done, for the build.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/Font.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bake_fonts STAMP FONT...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    if (!std::filesystem::exists(argv[i])) {
      std::fprintf(stderr, "bake_fonts: %s is missing; the game bakes it at run time\n", argv[i]);
      continue;
    }
    if (!hf::Font::WriteBaked(argv[i], 48.0f, hf::Font::BakedFile(argv[i], 48.0f))) return 1;
  }
  std::ofstream(argv[1]).put('\n');
  return 0;
}
