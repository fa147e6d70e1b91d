// The main of every test binary. Before any test runs it points the game's
// data folder at one inside the build tree, so that a test that does not pick
// a folder of its own (one that starts the whole game, for instance) never
// writes into the developer's real save, whether the binary runs under ctest
// or by hand. A global check then fails the run if the real data folder (the
// one the game would use without HOOPFLING_DATA_DIR) was created or changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

fs::path RealDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return fs::path(xdg) / "hoopfling";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "hoopfling";
  return {};
}

// What the folder holds: each entry's path with its size and change time.
// Empty with `exists` false when there is no folder.
struct FolderState {
  bool exists = false;
  std::map<std::string, std::string> entries;
  bool operator==(const FolderState&) const = default;
};

FolderState Snapshot(const fs::path& folder) {
  FolderState state;
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return state;
  state.exists = true;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    std::error_code e;
    auto size = it->is_regular_file(e) ? it->file_size(e) : 0;
    auto time = it->last_write_time(e).time_since_epoch().count();
    state.entries[it->path().string()] = std::to_string(size) + "@" + std::to_string(time);
  }
  return state;
}

class RealDataFolderGuard : public testing::Environment {
 public:
  void SetUp() override {
    folder_ = RealDataFolder();
    before_ = Snapshot(folder_);
  }
  void TearDown() override {
    if (folder_.empty()) return;
    FolderState after = Snapshot(folder_);
    if (after == before_) return;
    ADD_FAILURE() << "A test touched the player's real data folder " << folder_
                  << (before_.exists ? " (its contents changed)" : " (it was created)")
                  << "; tests must use HOOPFLING_DATA_DIR or a folder of their own";
  }

 private:
  fs::path folder_;
  FolderState before_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("HOOPFLING_DATA_DIR", HF_TEST_DATA_DIR, 1);
  setenv("HF_TEST_BINARY_DIR", HF_TEST_BINARY_DIR, 0);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new RealDataFolderGuard);
  return RUN_ALL_TESTS();
}
