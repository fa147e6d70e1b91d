#include "engine/storage/DataDirectory.h"
#include "engine/storage/SettingsStore.h"

#include "tests/engine/storage/StorageFixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <variant>

namespace hf {
namespace {

using test::QuietLog;

class SettingsStoreTest : public test::DataFolderTest {
 protected:
  // Every test starts as a fresh launch of the game on its own data folder.
  void SetUp() override { SettingsStore::Reopen(); }

  std::filesystem::path StoreFile() const { return Dir() / "settings.db"; }
};

using Value = std::variant<int, float, std::string>;

void Set(SettingsStore& store, const std::string& key, const Value& v) {
  if (auto* i = std::get_if<int>(&v))
    store.SetInt(key, *i);
  else if (auto* f = std::get_if<float>(&v))
    store.SetFloat(key, *f);
  else
    store.SetString(key, std::get<std::string>(v));
}

TEST_F(SettingsStoreTest, ValuesAndTheirTypesSurviveARestart) {
  const struct {
    std::string key;
    Value value;
  } cases[] = {
      {"BGMVolume", 0.1f},  // not exact in binary: must come back bit for bit
      {"Opacity", 1.0f},    // a whole float must stay a float, not turn into an int
      {"IsZoomedIn", 1},
      {"Shot", -3},
      {"AdsWatched", INT_MAX},
      {"RewardGot7", INT_MIN},
      {"LastSpin", std::string("2026-12-22T21:07:53Z")},
      {"Empty", std::string()},
      {"First Time Shop", 1},                                 // spaces in keys
      {"x'); DROP TABLE settings; --", std::string("it's")},  // quotes reach SQL only as data
      {"Zoë ⚽", std::string("naïve ✓")},                      // UTF-8 keys and values
  };
  for (const auto& c : cases) Set(SettingsStore::Get(), c.key, c.value);

  SettingsStore& store = SettingsStore::Reopen();
  for (const auto& c : cases) {
    ASSERT_TRUE(store.HasKey(c.key)) << c.key;
    if (auto* i = std::get_if<int>(&c.value)) {
      EXPECT_EQ(store.GetInt(c.key, 99), *i) << c.key;
      EXPECT_EQ(store.GetFloat(c.key, 99.0f), 99.0f) << c.key;
    } else if (auto* f = std::get_if<float>(&c.value)) {
      EXPECT_EQ(store.GetFloat(c.key, 99.0f), *f) << c.key;
      EXPECT_EQ(store.GetInt(c.key, 99), 99) << c.key;
    } else {
      EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value)) << c.key;
      EXPECT_EQ(store.GetInt(c.key, 99), 99) << c.key;
    }
  }
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherTypesGiveTheDefault) {
  SettingsStore& store = SettingsStore::Get();
  EXPECT_FALSE(store.HasKey("BGMVolume"));
  EXPECT_EQ(store.GetFloat("BGMVolume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetInt("IsZoomedIn", 1), 1);
  EXPECT_EQ(store.GetString("LastSpin", "never"), "never");

  store.SetString("Shot", "three");
  EXPECT_EQ(store.GetInt("Shot", 7), 7);
  EXPECT_EQ(store.GetFloat("Shot", 7.0f), 7.0f);
  // Setting with another type replaces the value and its type, also on disk.
  store.SetInt("Shot", 3);
  EXPECT_EQ(SettingsStore::Reopen().GetInt("Shot", 7), 3);
  EXPECT_EQ(SettingsStore::Get().GetString("Shot", "none"), "none");
}

// A Set of the value and type the file already holds does not touch the
// file: it neither waits for nor fails on a write lock another program holds.
// A write that failed is tried again by the next Set, even of the same value.
TEST_F(SettingsStoreTest, OnlyAChangeTouchesTheFileAndAFailedWriteIsTriedAgain) {
  SettingsStore& store = SettingsStore::Get();
  store.SetInt("Shot", 3);
  store.SetFloat("BGMVolume", 0.1f);
  store.SetString("LastSpin", "today");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    QuietLog log;
    store.SetInt("Shot", 3);
    store.SetFloat("BGMVolume", 0.1f);
    store.SetString("LastSpin", "today");
    EXPECT_EQ(log.Errors(), 0) << "a value already in the file was written again";
    store.SetInt("Shot", 2);  // waits out the lock, then fails
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(store.GetInt("Shot"), 2);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.SetInt("Shot", 2);
  EXPECT_EQ(SettingsStore::Reopen().GetInt("Shot"), 2);
}

// Any other change is committed: another type holding the same number, or a
// float of other bits, survives a restart as it was set.
TEST_F(SettingsStoreTest, AChangeOfTypeOrOfAFloatsBitsIsCommitted) {
  const struct {
    const char* what;
    Value first, second;
  } cases[] = {
      {"int to the same number as a float", 1, 1.0f},
      {"float to the same number as an int", 1.0f, 1},
      {"zero to negative zero", 0.0f, -0.0f},
      {"string to its number", std::string("1"), 1},
  };
  for (const auto& c : cases) Set(SettingsStore::Get(), c.what, c.first);
  for (const auto& c : cases) Set(SettingsStore::Get(), c.what, c.second);
  SettingsStore& restarted = SettingsStore::Reopen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (auto* i = std::get_if<int>(&c.second)) {
      EXPECT_EQ(restarted.FindInt(c.what), *i);
    } else {
      EXPECT_FALSE(restarted.FindInt(c.what));
      EXPECT_EQ(std::bit_cast<uint32_t>(restarted.GetFloat(c.what, 99.0f)),
                std::bit_cast<uint32_t>(std::get<float>(c.second)));
    }
  }
}

TEST_F(SettingsStoreTest, DeletionsSurviveARestart) {
  SettingsStore& store = SettingsStore::Get();
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetInt("c", 3);
  store.DeleteKey("b");
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("b"));

  SettingsStore& restarted = SettingsStore::Reopen();
  EXPECT_TRUE(restarted.HasKey("a"));
  EXPECT_FALSE(restarted.HasKey("b"));
  EXPECT_EQ(restarted.GetInt("b", -1), -1);
  restarted.DeleteAll();
  EXPECT_FALSE(restarted.HasKey("a"));

  SettingsStore& again = SettingsStore::Reopen();
  EXPECT_FALSE(again.HasKey("a"));
  EXPECT_FALSE(again.HasKey("c"));
}

// A process that dies right after a write, without closing anything, must
// leave the value in the file.
TEST_F(SettingsStoreTest, WriteIsOnDiskBeforeTheCallReturns) {
  const std::filesystem::path file = StoreFile();
  EXPECT_EXIT(
      {
        SettingsStore store(file);
        store.SetFloat("SFXVolume", 0.25f);
        store.SetString("LastSpin", "today");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  SettingsStore& store = SettingsStore::Reopen();
  EXPECT_EQ(store.GetFloat("SFXVolume", -1.0f), 0.25f);
  EXPECT_EQ(store.GetString("LastSpin"), "today");
}

// Runs `check` as a user the read-only permissions apply to: the tests may
// run as root, who writes anyway, so then it runs in a child that gives root
// up. True when `check` held.
bool AsUnprivileged(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An intact store the game may not write to is read, said to be read-only
// (not unusable), and never moved aside; changes live in memory.
TEST_F(SettingsStoreTest, ReadOnlyStoreIsReadAndKeptInPlace) {
  const struct {
    const char* what;
    std::filesystem::perms file, folder;
  } cases[] = {
      {"read-only file", std::filesystem::perms(0444), std::filesystem::perms(0777)},
      {"read-only folder", std::filesystem::perms(0644), std::filesystem::perms(0755)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = Dir() / c.what;
    const std::filesystem::path file = folder / "settings.db";
    std::filesystem::create_directories(folder);
    {
      SettingsStore store(file);
      store.SetString("LastSpin", "today");
      store.SetFloat("SFXVolume", 0.25f);
    }
    std::filesystem::permissions(Dir(), std::filesystem::perms(0755));
    std::filesystem::permissions(file, c.file);
    std::filesystem::permissions(folder, c.folder);
    EXPECT_TRUE(AsUnprivileged([&] {
      QuietLog log;
      SettingsStore store(file);
      store.SetInt("Shot", 2);
      store.SetString("LastSpin", "tomorrow");
      return log.Errors() == 1 && log.Count(LogLevel::Error, "is read-only") == 1 &&
             store.GetFloat("SFXVolume") == 0.25f && store.GetInt("Shot") == 2 &&
             store.GetString("LastSpin") == "tomorrow";
    }));
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    std::filesystem::permissions(file, std::filesystem::perms(0644));
    for (const auto& e : std::filesystem::directory_iterator(folder))
      EXPECT_FALSE(e.path().filename().string().starts_with("settings.db.corrupt-")) << e.path();
    SettingsStore store(file);
    EXPECT_EQ(store.GetString("LastSpin"), "today") << "the file was never written";
  }
}

TEST_F(SettingsStoreTest, UnusableStoreIsMovedAsideAndAFreshOneUsed) {
  const char* kText = "these are not the settings you want";
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    bool keepsText;  // the moved file must still hold kText
  } cases[] = {
      {"not a database", [&](const auto& file) { std::ofstream(file) << kText; }, true},
      {"damaged pages",
       [](const auto& file) {
         // A real store with enough rows to span several pages, then garbage
         // over its second page: the header still says SQLite.
         {
           SettingsStore store(file);
           for (int i = 0; i < 300; ++i)
             store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
         }
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096);
         std::string garbage(4096, '\x5a');
         f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
       },
       false},
      {"a folder in its place",
       [](const auto& file) { std::filesystem::create_directories(file / "inside"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = Dir() / c.what;
    const std::filesystem::path file = folder / "settings.db";
    std::filesystem::create_directories(folder);
    c.damage(file);

    QuietLog log;
    {
      SettingsStore store(file);
      EXPECT_EQ(log.Errors(), 1);
      EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
      EXPECT_FALSE(store.HasKey("key1"));
      store.SetInt("IsZoomedIn", 0);
    }
    EXPECT_EQ(SettingsStore(file).GetInt("IsZoomedIn", 1), 0);
    EXPECT_EQ(log.Errors(), 1);  // the fresh store is healthy

    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal")) aside.push_back(e);
    }
    ASSERT_EQ(aside.size(), 1u);
    if (c.keepsText) {
      std::ifstream in(aside[0]);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kText);
    }
  }
}

}  // namespace
}  // namespace hf
