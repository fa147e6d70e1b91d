// The main of every test binary. Before any test runs it points the game's
// data folder at one inside the build tree, so that a test that does not pick
// a folder of its own (one that starts the whole game, for instance) never
// writes into the developer's real save, whether the binary runs under ctest
// or by hand.
//
// The guard: the folder the game falls back to without HOOPFLING_DATA_DIR
// (the "real" one, under XDG_DATA_HOME) is moved to a folder of this process
// inside the build tree, so even a test that bypasses the override cannot
// reach the developer's data, and other programs using the real folder at the
// same time cannot upset the check. When the run ends, that folder must not
// exist: a test that created it fails the run, naming it.
//
// testing::TempDir() is a folder of this process too (inside the build tree),
// so tests that write fixed file names there cannot collide with the same
// test running at the same time from another build tree.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class RealDataFolderGuard : public testing::Environment {
 public:
  explicit RealDataFolderGuard(fs::path xdgHome) : xdgHome_(std::move(xdgHome)) {}
  void TearDown() override {
    std::error_code ec;
    const fs::path fallback = xdgHome_ / "hoopfling";
    if (fs::exists(fallback, ec))
      ADD_FAILURE()
          << "A test wrote into the data folder the game uses without HOOPFLING_DATA_DIR ("
          << fallback << " stands in for the player's real one); tests must use "
          << "HOOPFLING_DATA_DIR or a folder of their own";
    fs::remove_all(xdgHome_, ec);
  }

 private:
  fs::path xdgHome_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("HOOPFLING_DATA_DIR", HF_TEST_DATA_DIR, 1);
  setenv("HF_TEST_BINARY_DIR", HF_TEST_BINARY_DIR, 0);
  const fs::path xdgHome = fs::path(HF_TEST_BINARY_DIR) / "test-xdg" / std::to_string(getpid());
  setenv("XDG_DATA_HOME", xdgHome.c_str(), 1);
  const fs::path tempDir = fs::path(HF_TEST_BINARY_DIR) / "test-tmp" / std::to_string(getpid());
  std::error_code ec;
  fs::create_directories(tempDir, ec);
  if (!ec) setenv("TEST_TMPDIR", (tempDir.string() + "/").c_str(), 1);
  // Tests send nothing off this machine: unless a test starts a server of its
  // own, the connectivity check and the time fetch ask a closed loopback port.
  setenv("HOOPFLING_PROBE_URL", "http://127.0.0.1:9/", 0);
  setenv("HOOPFLING_TIME_URL", "http://127.0.0.1:9/", 0);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new RealDataFolderGuard(xdgHome));
  const int result = RUN_ALL_TESTS();
  if (!ec) fs::remove_all(tempDir, ec);
  return result;
}
