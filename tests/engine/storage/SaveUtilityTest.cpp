/*
 * Checks the path of a record from C++ fields to a JSON file in the data folder and back. Save,
 * Load and LoadInto are exercised through two sample types, while WriteRaw and ReadRaw reach the
 * same file without the JSON layer, so the tests can plant broken text and see the exact bytes
 * written. Load builds a new record and LoadInto merges into an existing one; both report a
 * failure through the return value, an error text and one log line.
 */
#include "engine/storage/SaveUtility.h"

#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonFields.h"

#include "tests/engine/storage/StorageFixture.h"

#include <fstream>
#include <iterator>

namespace hf {
namespace {

using test::QuietLog;

struct Audio {
  float volume = 0.5f;
  bool muted = false;
  bool operator==(const Audio&) const = default;
};
// The names double as the JSON keys, and their order here is the order in the written text.
HF_JSON_FIELDS(Audio, volume, muted)

// Shaped like a player record: scalars, text, a list and a nested object.
struct Record {
  std::string name = "Player";
  int coins = 0;
  std::vector<int> stars;
  Audio audio;
  bool operator==(const Record&) const = default;
};
HF_JSON_FIELDS(Record, name, coins, stars, audio)

class SaveUtilityTest : public test::DataFolderTest {
 protected:
  void WriteRaw(std::string_view key, std::string_view text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller loads it.
    std::ofstream(SaveUtility::GetPath(key), std::ios::binary) << text;
  }
  std::string ReadRaw(std::string_view key) {
    std::ifstream in(SaveUtility::GetPath(key), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SaveUtilityTest, SaveWritesCompactJsonInFieldOrderAndLoadsItBack) {
  EXPECT_EQ(SaveUtility::GetPath("PlayerSave"), Dir() / "PlayerSave");
  const Record record{"Zoë ⚽", 42, {3, 1, 2}, {0.25f, true}};
  std::string error = "stale";
  ASSERT_TRUE(SaveUtility::Save("PlayerSave", record, &error));
  EXPECT_EQ(error, "");
  // Raw UTF-8, no byte-order mark, no spaces or newline, members as declared.
  EXPECT_EQ(ReadRaw("PlayerSave"),
            R"({"name":"Zoë ⚽","coins":42,"stars":[3,1,2],"audio":{"volume":0.25,"muted":true}})");
  EXPECT_EQ(SaveUtility::Load<Record>("PlayerSave"), record);
}

TEST_F(SaveUtilityTest, MissingFileIsNotAnError) {
  QuietLog log;
  std::string error = "stale";
  EXPECT_EQ(SaveUtility::Load<Record>("PlayerSave", &error), std::nullopt);
  EXPECT_EQ(error, "");
  // Each field differs from its default, so a target reset to a fresh Record would not pass as
  // unchanged.
  Record target{"Kept", 5, {1}, {0.9f, true}};
  const Record before = target;
  // Unlike Load, which gives nullopt both here and on failure, LoadInto returns true for a missing
  // file; callers of Load need the error text to tell the two apart.
  EXPECT_TRUE(SaveUtility::LoadInto("PlayerSave", target, &error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(target, before);
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(SaveUtilityTest, FieldsTheTextLacksKeepTheirValues) {
  const Record prefilled{"Kept", 5, {1, 1}, {0.9f, true}};
  const struct {
    const char* text;
    Record loaded;      // Load: a new Record, absent fields at their defaults
    Record loadedInto;  // LoadInto over `prefilled`
  } cases[] = {
      {R"({"coins":7})", {"Player", 7, {}, {}}, {"Kept", 7, {1, 1}, {0.9f, true}}},
      // Nested objects merge member by member; lists are replaced whole.
      {R"({"stars":[2],"audio":{"muted":false}})",
       {"Player", 0, {2}, {0.5f, false}},
       {"Kept", 5, {2}, {0.9f, false}}},
      // Members the type does not know are ignored.
      {R"({"name":"New","retired":true})", {"New", 0, {}, {}}, {"New", 5, {1, 1}, {0.9f, true}}},
      {"{}", {}, prefilled},
  };
  for (const auto& c : cases) {
    WriteRaw("PlayerSave", c.text);
    EXPECT_EQ(SaveUtility::Load<Record>("PlayerSave"), c.loaded) << c.text;
    Record target = prefilled;
    EXPECT_TRUE(SaveUtility::LoadInto("PlayerSave", target)) << c.text;
    EXPECT_EQ(target, c.loadedInto) << c.text;
  }
}

TEST_F(SaveUtilityTest, BadFilesAreReportedToTheCallerAndLeaveTheTargetAlone) {
  const struct {
    const char* what;
    const char* text;  // null: the save file is a folder, so it cannot be read
  } cases[] = {
      {"not JSON", R"({"coins":)"},
      {"wrong type", R"({"name":"Late","coins":"many"})"},
      {"not an object", "[1,2,3]"},
      {"unreadable", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left a file here, and create_directories cannot make a folder where a file
    // stands.
    std::filesystem::remove_all(SaveUtility::GetPath("PlayerSave"));
    if (c.text)
      WriteRaw("PlayerSave", c.text);
    else
      std::filesystem::create_directories(SaveUtility::GetPath("PlayerSave"));

    QuietLog log;
    std::string error;
    EXPECT_EQ(SaveUtility::Load<Record>("PlayerSave", &error), std::nullopt);
    EXPECT_NE(error.find("PlayerSave"), std::string::npos) << error;
    Record target{"Kept", 5, {1}, {0.9f, true}};
    const Record before = target;
    error.clear();
    EXPECT_FALSE(SaveUtility::LoadInto("PlayerSave", target, &error));
    EXPECT_FALSE(error.empty());
    // In the wrong-type case "name" is valid and precedes the bad "coins", so a loader that filled
    // the target as it read would already have put "Late" there.
    EXPECT_EQ(target, before);
    EXPECT_EQ(log.Errors(), 2);  // one line per failed call
  }
}

TEST_F(SaveUtilityTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  ASSERT_TRUE(SaveUtility::Save("PlayerSave", Record{}));
  const std::string before = ReadRaw("PlayerSave");
  // The bytes 0xff and 0xfe occur in no UTF-8 text, so the first case fails on its value under a
  // good key; the others fail on the key alone.
  const struct {
    const char* what;
    const char* key;
    Record value;
  } cases[] = {
      {"text that is not UTF-8", "PlayerSave", {"\xff\xfe", 1, {}, {}}},
      {"key that leaves the folder", "../PlayerSave", {}},
      {"key that is a path", "sub/PlayerSave", {}},
      {"empty key", "", {}},
  };
  for (const auto& c : cases) {
    QuietLog log;
    std::string error;
    EXPECT_FALSE(SaveUtility::Save(c.key, c.value, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(log.Errors(), 1) << c.what;
  }
  // The UTF-8 case aimed at this very key, so equal bytes show that the file was not truncated
  // before the value was turned down.
  EXPECT_EQ(ReadRaw("PlayerSave"), before);
  EXPECT_EQ(Entries(), std::vector<std::string>{"PlayerSave"});
}

}  // namespace
}  // namespace hf
