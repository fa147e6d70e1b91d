// What keeps the player's progress: unusable files moved aside with the
// backup taking over, a failed write that the next request repairs, one write
// at a time with a follow-up carrying the newest state, and the flush on quit.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

using SaveSafety = PlayerTest;

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos)
      found.push_back(e.path());
  return found;
}

const char* const kBackup = R"({"coins":{"value":77},"skins":[0,4],"trails":[0]})";

TEST_F(SaveSafety, AnUnusableFileIsKeptAsideAndTheBackupTakesOver) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"torn JSON", R"({"coins":{"value":12},"skinID":{"va)"},
      {"empty file", ""},
      {"not an object", "[1,2,3]"},
      {"wrong member type", R"({"coins":{"value":"lots"}})"},
      {"list of the wrong kind", R"({"skins":{"value":3}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(Dir())) std::filesystem::remove(e);
    WriteText(SavePath(), c.text);
    WriteText(Dir() / "PlayerSave.bak", kBackup);

    QuietLog log;
    Player& player = Start();
    Settle();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(player.Coins().Value(), 77);
    EXPECT_TRUE(player.IsSkinOwned(4));
    auto aside = CorruptCopies(Dir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), c.text) << "the unusable bytes are kept as they were";
    EXPECT_NE(SaveText().find(R"("coins":{"value":77})"), std::string::npos)
        << "the backup's progress is written back as the save file";

    NewRun();
  }
}

TEST_F(SaveSafety, WithNoUsableBackupTheGameStartsAfreshAndKeepsBothFiles) {
  WriteText(SavePath(), "garbage");
  WriteText(Dir() / "PlayerSave.bak", "{\"coins\":");
  QuietLog log;
  Player& player = Start();
  Settle();
  EXPECT_EQ(log.Errors(), 1) << "one line tells the whole story";
  EXPECT_TRUE(player.IsSkinOwned(0)) << "a first start's grants";
  EXPECT_EQ(CorruptCopies(Dir()).size(), 2u);
  EXPECT_EQ(player.Coins().Value(), 0);
}

TEST_F(SaveSafety, AMissingFileWithABackupRestoresTheBackup) {
  WriteText(Dir() / "PlayerSave.bak", kBackup);
  QuietLog log;
  Player& player = Start();
  Settle();
  EXPECT_EQ(player.Coins().Value(), 77);
  EXPECT_EQ(log.Count(LogLevel::Warning, "restored"), 1);
  EXPECT_FALSE(player.IsSkinOwned(1));
}

TEST_F(SaveSafety, TemporariesOfDeadRunsAreRemovedThoseOfLiveOnesKept) {
  // The save's and the backup's temporaries alike; 999999999 is above any
  // pid the system hands out.
  for (const char* file : {".PlayerSave", ".PlayerSave.bak"}) {
    const auto dead = Dir() / (std::string(file) + ".tmp.999999999.0");
    const auto live = Dir() / (std::string(file) + ".tmp." + std::to_string(getpid()) + ".900");
    WriteText(dead, "{\"coins\":");
    WriteText(live, "{\"coins\":");
    NewRun();
    Start();
    Settle();
    EXPECT_FALSE(std::filesystem::exists(dead)) << dead;
    EXPECT_TRUE(std::filesystem::exists(live)) << "another running copy may still rename it in";
  }
}

TEST_F(SaveSafety, TheBackupHoldsThePreviousGoodFile) {
  WriteText(SavePath(), kExampleSave);
  Player& player = Start();
  Settle();
  player.Coins() = 5;
  Settle();
  EXPECT_EQ(ReadText(player.SaveFile().BackupPath()), kExampleSave);
  const std::string withFive = SaveText();
  player.Coins() = 6;
  Settle();
  EXPECT_EQ(ReadText(player.SaveFile().BackupPath()), withFive);
}

TEST_F(SaveSafety, AFailedWriteLogsOnceFreesTheRecordAndTheNextRequestRetries) {
  Player& player = Start();
  Settle();
  // Swap the data folder for a plain file: every write under it fails.
  std::filesystem::path parked = Dir().string() + ".parked";
  std::filesystem::rename(Dir(), parked);
  WriteText(Dir(), "not a folder");
  {
    QuietLog log;
    player.Coins() = 5;
    Settle();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_FALSE(player.SaveFile().IsBusy());
  }
  std::filesystem::remove(Dir());
  std::filesystem::rename(parked, Dir());
  player.Coins() = 6;
  Settle();
  EXPECT_NE(SaveText().find(R"("coins":{"value":6})"), std::string::npos);
}

TEST_F(SaveSafety, RequestsDuringAWriteBecomeOneFollowUpWithTheNewestState) {
  Player& player = Start();
  Settle();
  const int writes = player.SaveFile().CompletedWrites();
  // Nothing is pumped inside the loop, so the first write stays busy throughout.
  for (int coins = 1; coins <= 100; ++coins) player.Coins() = coins;
  EXPECT_TRUE(player.SaveFile().HasFollowUp());
  Settle();
  EXPECT_EQ(player.SaveFile().CompletedWrites(), writes + 2);
  EXPECT_NE(SaveText().find(R"("coins":{"value":100})"), std::string::npos);
}

TEST_F(SaveSafety, FlushWritesWhatIsOwedBeforeReturning) {
  Player& player = Start();
  Settle();
  player.Coins() = 10;  // starts a write
  player.Coins() = 11;  // waits as the follow-up
  player.Spend(PowerupType::Portal);
  player.SetTutorialSeen(3);  // changes that request no save of their own
  player.FlushPendingSave();  // no pumping: the file must be complete now
  EXPECT_NE(SaveText().find(R"("coins":{"value":11})"), std::string::npos);
  EXPECT_NE(SaveText().find(R"("tutorialsSeen":[3])"), std::string::npos)
      << "with auto-save on, quitting writes the changes that asked for no save";
  const int writes = player.SaveFile().CompletedWrites();
  Settle();  // the stale completion of the write Flush waited for changes nothing
  EXPECT_EQ(player.SaveFile().CompletedWrites(), writes);
  player.FlushPendingSave();
  EXPECT_EQ(player.SaveFile().CompletedWrites(), writes) << "nothing owed, nothing written";
}

}  // namespace
}  // namespace hf::test
