// The record's operations: challenges, powerups, items and tutorials, the
// events they publish and which of them request a save.
#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/MessageBroker.h"
#include "game/level/Powerup.h"
#include "game/player/BundleConfig.h"
#include "game/player/SkinConfig.h"
#include "game/player/TrailConfig.h"
#include "tests/game/player/PlayerFixture.h"

namespace hf::test {
namespace {

using Record = PlayerTest;

// Both completions are of level 4, so the list keeps one entry. The notification carries the
// stored stars rather than those of the attempt: finishing with 1 after 2 reports 2 again, hence
// the events 2, 2.
TEST_F(Record, CompletingAChallengeNeverLowersItsStarsAndAlwaysNotifies) {
  Player& player = Start();
  std::vector<int> notified;
  Disposable sub = player.OnChallengeCompleted().Subscribe(
      [&](const Player::CompletedChallenge& c) { notified.push_back(c.StarsAcquired()); });
  player.CompleteChallenge(4, 2);
  player.CompleteChallenge(4, 1);
  EXPECT_EQ(notified, (std::vector<int>{2, 2}));
  ASSERT_EQ(player.CompletedChallenges().Count(), 1);
  EXPECT_EQ(player.CalculateTotalStarsAcquired(), 2);

  struct Case {
    int level, star;
    bool acquired;
  };
  // Stars are asked for by index from 0. With 2 stars stored for level 4, indices 0 and 1 are
  // acquired and 2 is not; level 3 has no entry, so even its index 0 is false.
  for (Case c : {Case{4, 0, true}, Case{4, 1, true}, Case{4, 2, false}, Case{3, 0, false}})
    EXPECT_EQ(player.IsStarAcquired(c.level, c.star), c.acquired) << c.level << "/" << c.star;
  // A level opens through the one before it, and level 0 needs none. Only 4 is completed, so 5
  // opens, while 4 itself stays shut because 3 has no entry: a level's own completion does not
  // open it.
  for (auto [level, open] : {std::pair{0, true}, {5, true}, {4, false}, {6, false}})
    EXPECT_EQ(player.CanStartChallenge(level), open) << level;
}

TEST_F(Record, NextChallengeIndexSortsTheListAndTheNextSaveKeepsThatOrder) {
  Player& player = Start();
  EXPECT_EQ(player.NextChallengeIndex(), 0);
  // Completions are stored in the order they arrive, here 2, 0, 1. Asking for the next index sorts
  // the list as a side effect, which is why the save below lists 0, 1, 2.
  for (int level : {2, 0, 1}) player.CompleteChallenge(level, 3);
  EXPECT_EQ(player.NextChallengeIndex(), 3);
  player.ForceSave();
  Settle();
  EXPECT_NE(
      SaveText().find(R"("serializedChallenges":[{"levelIndex":0,"starsAcquired":3},)"
                      R"({"levelIndex":1,"starsAcquired":3},{"levelIndex":2,"starsAcquired":3}])"),
      std::string::npos)
      << SaveText();
}

TEST_F(Record, IncompleteStarsChallengeIndexWalksTheListInOrder) {
  struct Case {
    std::vector<std::pair<int, int>> entries;  // (level, stars), in completion order
    int expected;
  };
  // An empty list yields 0 and a list with full stars yields -1. Otherwise the first entry under 3
  // stars in completion order decides: for (5, 1), (2, 2) that is 5, although 2 is the lower
  // level.
  const Case cases[] = {
      {{}, 0}, {{{0, 3}, {1, 2}}, 1}, {{{0, 3}, {1, 3}}, -1}, {{{5, 1}, {2, 2}}, 5}};
  for (const Case& c : cases) {
    Player& player = Start();  // the shipped level configuration gives 3 stars per level
    for (auto [level, stars] : c.entries) player.CompleteChallenge(level, stars);
    EXPECT_EQ(player.IncompleteStarsChallengeIndex(), c.expected) << c.entries.size();
    NewRun();
    // The next case must begin with no completed levels; a file left here would be loaded by the
    // next Start and mix its entries with the new ones.
    std::filesystem::remove(SavePath());
  }
}

TEST_F(Record, PowerupsAreCountedPublishedAndSpentByActivation) {
  Player& player = Start();
  std::vector<std::pair<PowerupType, int>> changes;
  Disposable sub = MessageBroker::Default().Receive<Player::Event::PowerupCountChanged>().Subscribe(
      [&](const auto& e) { changes.emplace_back(e.powerupType, e.count); });

  player.Spend(PowerupType::Portal);  // never given: nothing at all
  player.Give(PowerupType::Portal);
  player.Give(PowerupType::Portal);
  // The record itself listens for activations and spends one powerup for each, so this line lowers
  // the count from 2 to 1 without a call to the player.
  MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::Portal});
  player.Spend(PowerupType::Portal);
  player.Spend(PowerupType::Portal);  // already 0: stays 0, still published

  using P = PowerupType;
  EXPECT_EQ(changes,
            (std::vector<std::pair<P, int>>{
                {P::Portal, 1}, {P::Portal, 2}, {P::Portal, 1}, {P::Portal, 0}, {P::Portal, 0}}));
  EXPECT_EQ(player.GetOwnedCount(P::Portal), 0);
  EXPECT_FALSE(player.IsOwned(P::Portal));
  EXPECT_EQ(player.GetOwnedCount(P::DownwardSlam), 0);
  // Spending requests no save of its own, so one is forced before the text is checked.
  player.ForceSave();
  Settle();
  EXPECT_NE(SaveText().find(R"("ownedPowerups":[{"powerupType":2,"count":0}])"), std::string::npos)
      << "an entry spent to 0 stays in the list";
}

TEST_F(Record, TheRecordHearsActivationsFromItsFirstRequestOn) {
  WriteText(SavePath(), kExampleSave);  // two trajectory powerups
  MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::Trajectory});
  // The record is created by this call and reads 2 from the file. It listens for activations only
  // from then on, so the earlier one is missed and the later one takes the count to 1.
  Player& player = Start();
  EXPECT_EQ(player.GetOwnedCount(PowerupType::Trajectory), 2)
      << "published before it existed: lost";
  MessageBroker::Default().Publish(Powerup::Event::Activate{PowerupType::Trajectory});
  EXPECT_EQ(player.GetOwnedCount(PowerupType::Trajectory), 1);
}

TEST_F(Record, ItemsAreGivenOnceAndOnlySkinsAndTrailsCount) {
  Player& player = Start();
  // Lets the writes of the first start finish; otherwise they would be counted among those
  // measured below.
  Settle();
  std::vector<int> skinEvents, trailEvents;
  auto& broker = MessageBroker::Default();
  Disposable a = broker.Receive<Player::Event::OnItemOwned<Skin>>().Subscribe(
      [&](const auto& e) { skinEvents.push_back(e.itemID); });
  Disposable b = broker.Receive<Player::Event::OnItemOwned<Trail>>().Subscribe(
      [&](const auto& e) { trailEvents.push_back(e.itemID); });

  const SkinConfig* skins = ResourceLocator::Locate<SkinConfig>();
  const TrailConfig* trails = ResourceLocator::Locate<TrailConfig>();
  const BundleConfig* bundles = ResourceLocator::Locate<BundleConfig>();
  ASSERT_TRUE(skins && trails && bundles);
  const int writes = player.SaveFile().CompletedWrites();
  player.GiveSkin(0);  // owned since the first start: no event, no save
  player.Give(skins->GetItem(5));
  player.Give(skins->GetItem(5));
  player.Give(trails->GetItem(2));
  player.Give(bundles->GetItem(7));  // a bundle is not an owned item
  player.Give(nullptr);
  Settle();
  // The repeated skin, the bundle and the null pointer add neither an event nor a write.
  EXPECT_EQ(skinEvents, (std::vector<int>{5}));
  EXPECT_EQ(trailEvents, (std::vector<int>{2}));
  EXPECT_EQ(player.SaveFile().CompletedWrites(), writes + 2)
      << "the skin starts a write, the trail waits for it as the one follow-up";
  EXPECT_TRUE(player.IsOwned(skins->GetItem(5)));
  EXPECT_TRUE(player.IsOwned(trails->GetItem(2)));
  EXPECT_FALSE(player.IsOwned(trails->GetItem(5)));
  EXPECT_FALSE(player.IsOwned(bundles->GetItem(0)));
  EXPECT_FALSE(player.IsOwned(nullptr));
  EXPECT_NE(SaveText().find(R"("skins":[0,5],"trails":[0,2])"), std::string::npos) << SaveText();
}

TEST_F(Record, TutorialsSeenAreKeptOnceAndGoWithTheNextSave) {
  Player& player = Start();
  Settle();
  const int writes = player.SaveFile().CompletedWrites();
  player.SetTutorialSeen(2);
  player.SetTutorialSeen(2);
  Settle();
  EXPECT_EQ(player.SaveFile().CompletedWrites(), writes) << "seeing a tutorial requests no save";
  EXPECT_TRUE(player.IsTutorialSeen(2));
  EXPECT_FALSE(player.IsTutorialSeen(0));
  // A coin change requests a save, and a save writes the whole record, so the tutorial goes out
  // with it. Set twice, it is listed once.
  player.Coins() = 3;
  Settle();
  EXPECT_NE(SaveText().find(R"("tutorialsSeen":[2])"), std::string::npos) << SaveText();
}

TEST_F(Record, AutoSaveOffWritesOnlyForcedSavesAndEqualValuesWriteNothing) {
  Player& player = Start();
  Settle();
  const std::string before = SaveText();
  const int writes = player.SaveFile().CompletedWrites();

  player.Coins() = player.Coins().Value();  // equal value: nobody is told
  Settle();
  EXPECT_EQ(player.SaveFile().CompletedWrites(), writes);

  // With the switch off, changes stay in memory: neither the assignments nor the flush touch the
  // file, and it takes ForceSave below to write them.
  player.SetAutoSaveEnabled(false);
  player.Coins() = 40;
  player.EndlessScore() = 9;
  player.FlushPendingSave();  // the switch keeps its meaning on quit too
  EXPECT_EQ(SaveText(), before);

  player.ForceSave();
  Settle();
  EXPECT_NE(SaveText().find(R"("coins":{"value":40})"), std::string::npos);
}

TEST_F(Record, TheEquippedItemsFollowTheEquippedIds) {
  Player& player = Start();
  std::vector<const Skin*> seen;
  Disposable sub = player.EquippedSkin().Subscribe([&](const Skin* s) { seen.push_back(s); });
  // Subscribing delivers the current skin at once, so one entry exists before the id changes. The
  // two assignments below add one each, which makes 3.
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0]->ID(), 0);
  player.EquippedSkinID() = 11;
  player.EquippedSkinID() = 999;  // no such skin: accepted, shown as none
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1]->Name(), "Neon");
  EXPECT_EQ(seen[2], nullptr);
  EXPECT_EQ(player.EquippedSkinID().Value(), 999);
  player.EquippedTrailID() = 5;
  ASSERT_NE(player.EquippedTrail().Value(), nullptr);
  EXPECT_EQ(player.EquippedTrail().Value()->EffectTemplate(), "TrailLightning");
}

TEST_F(Record, AFirstStartGrantsTheFreeItemsInCatalogueOrder) {
  // Both subscriptions have to be in place before Start, because the grants are published while it
  // runs.
  std::vector<std::string> owned;
  auto& broker = MessageBroker::Default();
  Disposable a = broker.Receive<Player::Event::OnItemOwned<Skin>>().Subscribe(
      [&](const auto& e) { owned.push_back("skin " + std::to_string(e.itemID)); });
  Disposable b = broker.Receive<Player::Event::OnItemOwned<Trail>>().Subscribe(
      [&](const auto& e) { owned.push_back("trail " + std::to_string(e.itemID)); });
  Player& player = Start();
  EXPECT_EQ(owned, (std::vector<std::string>{"skin 0", "trail 0"}))
      << "the shipped catalogues have one free item each; reward skins priced 0 are not given";
  EXPECT_FALSE(player.IsSkinOwned(11));

  // A later start with a file grants nothing, even if items became free since.
  NewRun();
  owned.clear();
  Start();
  EXPECT_TRUE(owned.empty());
}

}  // namespace
}  // namespace hf::test
