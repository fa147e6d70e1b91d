/*
 * Builds a UTC-stamped name beside the damaged file, counts up on a clash, then renames.
 * Filesystem errors come back through an error code instead of being thrown.
 */
#include "engine/storage/SetAside.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace hf {

std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = file.filename().string() + ".corrupt-" + stamp;
  std::filesystem::path target = file.parent_path() / base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n)
    target = file.parent_path() / (base + "-" + std::to_string(n));
  std::filesystem::rename(file, target, ec);
  // A successful rename clears `ec`, so this test sees the rename's own result and not one left
  // over from `exists`.
  if (ec) return std::nullopt;
  return target;
}

}  // namespace hf
