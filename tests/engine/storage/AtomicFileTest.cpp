/*
 * Checks that a write through WriteFileAtomically takes effect as a whole or not at all, and that
 * ReadFile tells a missing file from one it cannot read. Every test works in the temporary data
 * folder its fixture sets up. The tests that write also compare Entries() with the names they
 * expect, so a leftover temporary file shows up as an extra name.
 */
#include "engine/storage/AtomicFile.h"

#include "tests/engine/storage/StorageFixture.h"

#include <fstream>
#include <set>
#include <thread>

namespace hf {
namespace {

using test::QuietLog;

class AtomicFileTest : public test::DataFolderTest {};

TEST_F(AtomicFileTest, WriteReplacesTheWholeFileAndLeavesNothingElse) {
  const auto file = Dir() / "PlayerSave";
  // The longer text goes first: a write over the old bytes that did not shorten the file would
  // leave 9,995 x's behind "short".
  ASSERT_TRUE(WriteFileAtomically(file, std::string(10000, 'x')));
  ASSERT_TRUE(WriteFileAtomically(file, "short"));
  EXPECT_EQ(ReadFile(file), "short");
  ASSERT_TRUE(WriteFileAtomically(file, ""));
  EXPECT_EQ(ReadFile(file), "");  // an empty file is content, not absence
  EXPECT_EQ(Entries(), std::vector<std::string>{"PlayerSave"});
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  const struct {
    const char* what;
    std::filesystem::path target;
  } cases[] = {
      {"folder missing", Dir() / "missing" / "PlayerSave"},
      {"a folder is in the way", Dir() / "occupied"},
  };
  // Made before the snapshot, so `before` holds just "occupied". Entries() does not descend into
  // folders, hence the separate check of "keep" after the loop.
  std::filesystem::create_directories(Dir() / "occupied" / "keep");
  const auto before = Entries();
  for (const auto& c : cases) {
    QuietLog log;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(c.target, "new", &error)) << c.what;
    EXPECT_EQ(log.Errors(), 1) << c.what;
    EXPECT_NE(error.find(c.target.string()), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(Entries(), before) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_directory(Dir() / "occupied" / "keep"));
}

TEST_F(AtomicFileTest, ReadTellsMissingFromUnreadable) {
  std::filesystem::create_directories(Dir() / "folder");
  const struct {
    const char* what;
    std::filesystem::path path;
    bool failure;
  } cases[] = {
      {"missing", Dir() / "nothing-here", false},
      {"missing folder", Dir() / "no-folder" / "file", false},
      {"a folder", Dir() / "folder", true},
  };
  for (const auto& c : cases) {
    QuietLog log;
    // Starts non-empty because a missing file must clear it; a call that left the text alone would
    // look like a failure below.
    std::string error = "stale";
    EXPECT_EQ(ReadFile(c.path, &error), std::nullopt) << c.what;
    EXPECT_EQ(!error.empty(), c.failure) << c.what;
    EXPECT_EQ(log.Errors(), c.failure ? 1 : 0) << c.what;
  }
}

// Writers of the same file (the game saves from a worker) must not share a
// temporary file: the result is one writer's text, whole.
TEST_F(AtomicFileTest, ConcurrentWritersNeverMixTheirTexts) {
  const auto file = Dir() / "PlayerSave";
  std::set<std::string> texts;
  // Eight texts of one repeated letter, a to h, so a mixture of two writers or a cut-off text
  // matches no entry of the set.
  for (char c = 'a'; c < 'a' + 8; ++c) texts.insert(std::string(50000, c));
  std::vector<std::thread> writers;
  for (const std::string& text : texts) {
    writers.emplace_back([&file, &text] {
      for (int i = 0; i < 5; ++i) EXPECT_TRUE(WriteFileAtomically(file, text));
    });
  }
  for (auto& t : writers) t.join();
  std::optional<std::string> result = ReadFile(file);
  ASSERT_TRUE(result);
  EXPECT_TRUE(texts.count(*result));
  EXPECT_EQ(Entries(), std::vector<std::string>{"PlayerSave"});
}

}  // namespace
}  // namespace hf
