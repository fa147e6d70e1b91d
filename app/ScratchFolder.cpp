/*
 * Keeps one folder per tool and process: the constructor clears out leftovers and then creates its
 * own, the destructor removes it.
 */
#include "app/ScratchFolder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace hf::app {

ScratchFolder::ScratchFolder(const std::string& tool) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  const std::string prefix = "hoopfling-" + tool + "-";
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    long pid = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, err] = std::from_chars(first, last, pid);
    // The rest of the name must be a positive number and nothing else, so "hoopfling-sim-12x" is
    // left alone.
    if (err != std::errc() || end != last || pid <= 0) continue;
    // Signal 0 sends nothing and only tests for the process. Only ESRCH means it is gone; another
    // error, such as a lack of permission, keeps the folder.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      std::filesystem::remove_all(entry.path(), ec);
  }
  path_ = temp / (prefix + std::to_string(getpid()));
  std::filesystem::create_directories(path_, ec);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace hf::app
