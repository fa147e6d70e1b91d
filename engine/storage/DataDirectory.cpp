/*
 * Picks the data folder from the environment, the home folder or, as a last resort, the working
 * directory, and creates it when a path is asked for. Nothing is cached but the set of folders
 * whose failure has been logged.
 */
#include "engine/storage/DataDirectory.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

namespace hf {
namespace {

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder() {
  if (const char* home = NonEmptyEnv("HOME")) return home;
  // The user database stands in when HOME is unset or empty.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::filesystem::path Resolve() {
  if (const char* dir = NonEmptyEnv("HOOPFLING_DATA_DIR")) return dir;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "hoopfling";
  std::filesystem::path home = HomeFolder();
  if (home.empty()) {
    // The error_code form reports failure without throwing; the code is ignored because a path is
    // returned either way.
    std::error_code ec;
    return std::filesystem::current_path(ec) / "hoopfling-data";
  }
  return home / ".local" / "share" / "hoopfling";
}

}  // namespace

std::filesystem::path DataDirectory::Path() {
  static std::mutex mutex;
  static std::set<std::filesystem::path> reported;
  std::filesystem::path dir = Resolve();
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return dir;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    // The lock guards only the set of reported folders; insert gives true the first time a folder
    // is added, which limits the log to one line each.
    std::lock_guard lock(mutex);
    if (reported.insert(dir).second)
      HF_LOG_ERROR("Cannot create the data folder {}: {}", dir.string(), ec.message());
  }
  return dir;
}

std::filesystem::path DataDirectory::PathOf(std::string_view name) {
  return Path() / name;
}

}  // namespace hf
