#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hf::fuzz {
namespace {

// In memory where the system offers it: the save path syncs every write to
// the disk, which would otherwise cost most of each run's time.
std::filesystem::path MakeTemp(const char* what) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::string pattern = (base / (std::string("hoopfling-fuzz-") + what + "-XXXXXX")).string();
  return mkdtemp(pattern.data());
}

// The scratch folders go when the process ends normally; a crash leaves them
// for the system's temporary-folder clean-up.
struct Folders {
  std::filesystem::path data = MakeTemp("data");
  std::filesystem::path assets = MakeTemp("assets");
  Folders() {
    setenv("HOOPFLING_DATA_DIR", data.c_str(), 1);
    Resources::AddSearchRoot(assets.string());
  }
  ~Folders() {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove_all(assets, ec);
  }
};

Folders& Scratch() {
  static Folders folders;
  return folders;
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
  return Scratch().data;
}

const std::filesystem::path& ScratchAssets() {
  return Scratch().assets;
}

void ClearScratchFolder() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void QuietLog() {
  Log::SetStderrEnabled(false);
}

}  // namespace hf::fuzz
