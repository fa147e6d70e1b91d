/*
 * Checks how DataDirectory picks the data folder from environment variables, creates it and joins
 * file names to it. ScopedEnv sets the variables for one scope and TempFolder supplies the paths,
 * so each case asks again under its own environment.
 */
#include "engine/storage/DataDirectory.h"

#include "tests/engine/storage/StorageFixture.h"

#include <fstream>

namespace hf {
namespace {

using test::QuietLog;
using test::ScopedEnv;
using test::TempFolder;

TEST(DataDirectory, ResolvesFromTheEnvironmentAndCreatesTheFolder) {
  TempFolder tmp;
  const std::string root = tmp.Path().string();
  const std::string custom = root + "/custom/deep", xdg = root + "/xdg", home = root + "/home";
  struct Case {
    const char* what;
    const char* dataDir;
    const char* xdgHome;
    std::string expected;
  } cases[] = {
      {"override wins", custom.c_str(), xdg.c_str(), custom},
      {"empty override is ignored", "", xdg.c_str(), xdg + "/hoopfling"},
      {"XDG data home", nullptr, xdg.c_str(), xdg + "/hoopfling"},
      {"relative XDG data home is ignored", nullptr, "relative", home + "/.local/share/hoopfling"},
      {"home fallback", nullptr, nullptr, home + "/.local/share/hoopfling"},
  };
  // Covers the whole loop, so the fallback cases create their folders under the temporary root and
  // not in the real home.
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    // A null value unsets the variable while "" leaves it set but empty; both must fall through to
    // the next choice.
    ScopedEnv dataEnv("HOOPFLING_DATA_DIR", c.dataDir);
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgHome);
    EXPECT_EQ(DataDirectory::Path(), c.expected) << c.what;
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.what;
    EXPECT_EQ(DataDirectory::PathOf("PlayerSave"), std::filesystem::path(c.expected) / "PlayerSave")
        << c.what;
  }
}

TEST(DataDirectory, FolderThatCannotBeCreatedIsReportedOnce) {
  TempFolder tmp;
  // A plain file as the parent makes creation fail even for root, whom permission bits would not
  // stop.
  std::ofstream(tmp.Path() / "file") << "x";
  ScopedEnv env("HOOPFLING_DATA_DIR", (tmp.Path() / "file" / "data").c_str());
  QuietLog log;
  EXPECT_EQ(DataDirectory::Path(), tmp.Path() / "file" / "data");
  DataDirectory::PathOf("PlayerSave");
  EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
}  // namespace hf
