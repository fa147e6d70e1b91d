// The save file's exact bytes: the example player written from play, the
// example file read and written back unchanged, and files with missing or
// unknown members.
#include <gtest/gtest.h>

#include "game/core/PowerupType.h"
#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

using SaveFormat = PlayerTest;

TEST_F(SaveFormat, TheExamplePlayerIsWrittenByteForByte) {
  Player& player = Start();  // first start: skin 0 and trail 0 are free in the shipped catalogue
  player.Coins() = 1250;
  player.GiveSkin(1);
  player.GiveSkin(3);
  player.EquippedSkinID() = 3;
  player.EndlessScore() = 14;
  player.CompleteChallenge(0, 3);
  player.CompleteChallenge(1, 2);
  player.CompleteChallenge(2, 1);
  player.Give(PowerupType::Trajectory);
  player.Give(PowerupType::Trajectory);
  player.Give(PowerupType::FreezeTime);
  player.Spend(PowerupType::FreezeTime);
  player.SetTutorialSeen(0);
  player.SetTutorialSeen(1);
  player.ForceSave();
  Settle();
  EXPECT_EQ(SaveText(), kExampleSave);
  EXPECT_EQ(ReadText(HF_TEST_DIR "/game/player/fixtures/save/PlayerSave"), kExampleSave)
      << "the fixture used by the start-up and JSON checks must be the same line";
}

TEST_F(SaveFormat, TheExampleFileIsReadAndWrittenBackUnchanged) {
  WriteText(SavePath(), kExampleSave);
  Player& player = Start();
  Settle();  // the record saves at every start
  EXPECT_EQ(player.Coins().Value(), 1250);
  EXPECT_EQ(player.EquippedSkinID().Value(), 3);
  EXPECT_EQ(player.GetOwnedCount(PowerupType::Trajectory), 2);
  EXPECT_TRUE(player.IsStarAcquired(1, 1));
  EXPECT_TRUE(player.IsTutorialSeen(1));
  EXPECT_GE(player.SaveFile().CompletedWrites(), 1);
  EXPECT_EQ(SaveText(), kExampleSave);
  EXPECT_FALSE(std::filesystem::exists(player.SaveFile().BackupPath()))
      << "an unchanged file needs no backup copy";
}

TEST_F(SaveFormat, MissingMembersKeepTheirStartValuesAndUnknownOnesAreIgnored) {
  WriteText(SavePath(),
            R"({"skinID":{"value":2},"future":{"value":7},"skins":[0,2],"trails":[0],)"
            R"("ownedPowerups":[{"powerupType":3,"count":1,"expires":0}],"extra":[1,2]})");
  LogCapture log;
  Player& player = Start();
  Settle();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(player.Coins().Value(), 0);
  EXPECT_EQ(player.EquippedSkinID().Value(), 2);
  EXPECT_FALSE(player.IsTutorialSeen(0));
  EXPECT_FALSE(player.IsSkinOwned(1)) << "a file exists, so no first-start grants";
  EXPECT_EQ(
      SaveText(),
      R"({"coins":{"value":0},"skinID":{"value":2},"trailID":{"value":0},)"
      R"("endlessScore":{"value":0},"endlessShot":{"value":false},"hasRemoveAds":{"value":false},)"
      R"("serializedChallenges":[],"skins":[0,2],"trails":[0],)"
      R"("ownedPowerups":[{"powerupType":3,"count":1}],"tutorialsSeen":[]})");
}

// Values no play produces: a level index below 0 is dropped, stars outside
// 0-3 are clamped (so the star total cannot wrap), each kind logged once. What
// the record allows loads as it is: an equipped skin the catalogue lacks,
// negative coins (the cheats make them), and an empty object (no first-start
// grants: a file exists).
TEST_F(SaveFormat, ValuesNoPlayProducesAreMendedAndTheRestLoadsAsWritten) {
  struct Case {
    const char* text;
    int32_t totalStars;
    int32_t coins;
    int32_t skin;
    int warnings;
  };
  const Case cases[] = {
      {R"({"serializedChallenges":[{"levelIndex":0,"starsAcquired":2147483647},)"
       R"({"levelIndex":1,"starsAcquired":2147483647}]})",
       6, 0, 0, 1},
      {R"({"serializedChallenges":[{"levelIndex":-1,"starsAcquired":3},)"
       R"({"levelIndex":2,"starsAcquired":-5},{"levelIndex":-7,"starsAcquired":1}]})",
       0, 0, 0, 2},
      {R"({"coins":{"value":-40},"skinID":{"value":999}})", 0, -40, 999, 0},
      {"{}", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NewRun();
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      std::filesystem::remove(e.path());
    WriteText(SavePath(), c.text);
    LogCapture log;
    Player& player = Start();
    Settle();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the file is kept, not set aside";
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    EXPECT_EQ(player.CalculateTotalStarsAcquired(), c.totalStars);
    EXPECT_EQ(player.Coins().Value(), c.coins);
    EXPECT_EQ(player.EquippedSkinID().Value(), c.skin);
    EXPECT_FALSE(player.IsSkinOwned(0)) << "no first-start grants";
    EXPECT_EQ(SaveText().find("\"levelIndex\":-"), std::string::npos) << SaveText();
  }
}

TEST_F(SaveFormat, AFirstStartWithoutFreeItemsWritesAnEmptyRecord) {
  UseAssets("nofree");
  LogCapture log;
  Start();
  Settle();
  EXPECT_EQ(
      SaveText(),
      R"({"coins":{"value":0},"skinID":{"value":0},"trailID":{"value":0},)"
      R"("endlessScore":{"value":0},"endlessShot":{"value":false},"hasRemoveAds":{"value":false},)"
      R"("serializedChallenges":[],"skins":[],"trails":[],"ownedPowerups":[],"tutorialsSeen":[]})");
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a first start is no error";
}

}  // namespace
}  // namespace hf::test
