// The built game, started headless on a data folder that holds the example
// save file, leaves the file byte-identical (the record loads and saves it
// once at start-up); on an empty folder it writes a first start's record.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

/// Runs `hoopfling --headless --seconds 1` on `dataDir`; its exit status, or -1.
int RunHeadless(const std::filesystem::path& binary, const std::filesystem::path& dataDir) {
  pid_t pid = Spawn(binary.string(), {"--headless", "--seconds", "1"},
                    {"HOOPFLING_DATA_DIR=" + dataDir.string()});
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class Startup : public testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("HF_TEST_BINARY_DIR");
    if (!dir) GTEST_SKIP() << "HF_TEST_BINARY_DIR is not set";
    binary_ = std::filesystem::path(dir) / "app" / "hoopfling";
    ASSERT_TRUE(std::filesystem::exists(binary_)) << binary_;
  }
  std::filesystem::path binary_;
  TempFolder data_;
};

TEST_F(Startup, TheExampleSaveFileIsLeftByteIdentical) {
  const auto save = data_.Path() / "PlayerSave";
  WriteText(save, kExampleSave);
  RunHeadless(binary_,
              data_.Path());  // the first scene may not exist yet; the record is what counts
  EXPECT_EQ(ReadText(save), kExampleSave);
  EXPECT_FALSE(std::filesystem::exists(data_.Path() / "PlayerSave.bak"));
}

TEST_F(Startup, AFirstStartWritesTheFreeItems) {
  RunHeadless(binary_, data_.Path());
  auto text = ReadText(data_.Path() / "PlayerSave");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("skins":[0],"trails":[0])"), std::string::npos) << *text;
}

}  // namespace
}  // namespace hf::test
