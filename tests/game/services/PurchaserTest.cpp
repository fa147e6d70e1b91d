// In-app purchases: connecting after the tutorials, what each product
// grants, identifiers matched exactly, prices and receipts, restore, and a
// transaction delivered again after a restart granted only once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/Purchaser.h"
#include "tests/game/services/ServicesFixture.h"

namespace hf {
namespace {

// Drives Purchaser against the sandbox store, with FakePlayer standing in for the player record
// behind ServiceLinks. Most tests call Ready() to connect, Buy() to confirm a store dialog and
// step frames, then compare the record, the queued pop-ups and the store's open transactions.
// Restart() replaces the player and reloads only its saved record, while the store keeps its own
// state file, so a test that needs either side blank deletes that file first. A Purchaser pointer
// must be fetched again after Restart().
class PurchaserTest : public test::ServicesTest {
 protected:
  SandboxStoreClient& Store() { return *services().Sandbox<SandboxStoreClient>(); }
  /// A purchaser for a player who has seen both tutorials, with the store ready.
  Purchaser* Ready() {
    // Set on each call because Restart() replaces the player, and the tutorials seen are not part
    // of the saved record.
    player.tutorialsSeen = {0, 1};
    Purchaser* p = Purchaser::Instance();
    bool ready = runner().RunUntil([&] { return p->InitializationDone().Value(); }, 100);
    // EXPECT, not ASSERT: gtest's fatal assertions need a function that returns void.
    EXPECT_TRUE(ready);
    return p;
  }
  void Buy(Purchaser* p, std::string_view id) {
    p->BuyProductID(id);
    // A failure here leaves only Buy(); the calling test goes on.
    ASSERT_TRUE(Store().dialogOpen()) << id;
    Store().ConfirmDialog();
    // The grant is made in a later frame, not inside ConfirmDialog(), so callers can check the
    // record only after these.
    runner().RunFrames(2);
  }
};

TEST_F(PurchaserTest, ConnectsOnlyOnceBothTutorialsAreSeen) {
  test::QuietLog log;
  Purchaser* p = Purchaser::Instance();
  EXPECT_EQ(p->gameObject().name(), "Purchaser");
  // One of the two tutorials is not enough: no connection attempt may follow, however many frames
  // run.
  player.tutorialsSeen = {0};
  runner().RunSeconds(2);
  EXPECT_EQ(Store().InitializeCalls(), 0);
  EXPECT_EQ(p->GetLocalizedPrice(Purchaser::coins450), "");
  p->BuyConsumable(Purchaser::coins450);
  EXPECT_EQ(log.Count(LogLevel::Message, "BuyProductID FAIL. Not initialized."), 1);
  EXPECT_FALSE(Store().dialogOpen());

  player.tutorialsSeen = {0, 1};
  runner().RunSeconds(2);
  EXPECT_EQ(Store().InitializeCalls(), 1) << "once, not on every frame it holds";
  EXPECT_TRUE(p->InitializationDone().Value());
  EXPECT_EQ(log.Count(LogLevel::Message, "OnInitialized: PASS"), 1);
  EXPECT_EQ(p->GetLocalizedPrice(Purchaser::coins450), "1,99 €");
  EXPECT_EQ(p->GetLocalizedPrice("nothing"), "");
}

TEST_F(PurchaserTest, FailedConnectionStaysNotReady) {
  test::QuietLog log;
  // Set before the tutorials count as seen, since that is what triggers the attempt. Ready() is
  // not used here because it expects the connection to succeed.
  Store().initFailure = InitializationFailureReason::PurchasingUnavailable;
  Purchaser* p = Purchaser::Instance();
  player.tutorialsSeen = {0, 1};
  runner().RunSeconds(3);
  EXPECT_FALSE(p->InitializationDone().Value());
  EXPECT_EQ(log.Count(LogLevel::Message,
                      "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"),
            1);
  p->BuyNonConsumable(Purchaser::removeAds);
  EXPECT_EQ(log.Count(LogLevel::Message, "BuyProductID FAIL. Not initialized."), 1);
}

TEST_F(PurchaserTest, EachProductGrantsItsContentAndQueuesItsPopup) {
  struct Case {
    std::string_view id;
    int coins;
    // The complete lists owned after the purchase, in the order they were added, not just the
    // additions. bundle350 shows pop-up 5, whose trails are {1, 2}; trail 1 is already owned, so
    // only 2 is appended.
    std::vector<int> skins, trails;
    bool removeAds;
    int bundle;
  };
  // The player starts with trail 1 and skin 0; bundle 8 lists skin 99, which is no item.
  const Case cases[] = {
      {Purchaser::coins200, 200, {0}, {1}, false, 0},
      {Purchaser::coins450, 450, {0}, {1}, false, 1},
      {Purchaser::coins700, 700, {0}, {1}, false, 2},
      {Purchaser::coins1000, 1000, {0}, {1}, false, 3},
      {Purchaser::coins7000, 7000, {0}, {1}, false, 4},
      {Purchaser::bundle350, 350, {0}, {1, 2}, false, 5},
      {Purchaser::bundle1000, 1000, {0}, {1, 2}, false, 6},
      {Purchaser::bundle200, 200, {0, 1, 2}, {1}, false, 7},
      {Purchaser::bundle500, 500, {0, 3}, {1}, false, 8},
      {Purchaser::removeAds, 0, {0}, {1}, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Goes before Restart() so that purchases of the previous case do not carry over into this
    // one.
    std::filesystem::remove(DataDirectory::PathOf(SandboxStoreClient::kStateFile));
    Restart();
    // Restart() has just read back the record saved by the previous case. Resetting it also
    // empties the granted transactions, so a transaction id used again would not pass for one
    // already granted.
    player.record = test::FakeRecord{};
    // A balance other than zero shows that the grant adds to it: 450coins must give 455, not 450.
    player.record.coins = 5;
    player.record.skins = {0};
    player.record.trails = {1};
    Purchaser* p = Ready();
    Buy(p, c.id);
    EXPECT_EQ(player.record.coins, 5 + c.coins);
    EXPECT_EQ(player.record.skins, c.skins);
    EXPECT_EQ(player.record.trails, c.trails);
    EXPECT_EQ(player.record.hasRemoveAds, c.removeAds);
    EXPECT_EQ(player.itemsReceived, std::vector<int>{c.bundle});
    EXPECT_EQ(player.popupsShown, 1);
    EXPECT_TRUE(Store().OpenTransactions().empty()) << "reported complete";
    // For example, "450coins" has no underscore and leaves no lasting receipt, while
    // "200coins_starter_skins" has one and stays bought.
    bool nonConsumable = c.id.find('_') != std::string_view::npos;  // packs and remove_ads
    EXPECT_EQ(p->CheckItemBought(c.id), nonConsumable);
  }
}

TEST_F(PurchaserTest, IdentifiersAreMatchedExactly) {
  test::QuietLog log;
  Purchaser* p = Ready();
  for (const char* id : {"450Coins", "450COINS", " 450coins", "unknown"}) {
    SCOPED_TRACE(id);
    Product product;
    product.id = product.storeSpecificId = id;
    // A different transaction for each pass, so none can be taken for a repeat of an earlier one.
    product.transactionId = std::string("t-") + id;
    // Even an unknown product is answered with Complete, which tells the store not to deliver it
    // again.
    EXPECT_EQ(p->ProcessPurchase(product), PurchaseProcessingResult::Complete);
    EXPECT_EQ(log.Count(LogLevel::Message,
                        "ProcessPurchase: FAIL. Unrecognized product: '" + std::string(id) + "'"),
              1);
  }
  EXPECT_EQ(player.record.coins, 0);
  EXPECT_TRUE(player.itemsReceived.empty());
  EXPECT_EQ(player.popupsShown, 4) << "the next queued pop-up is shown in every case";
  // Through the normal route the wrong id is stopped earlier, before a store dialog opens.
  p->BuyProductID("450Coins");
  EXPECT_FALSE(Store().dialogOpen());
  EXPECT_EQ(log.Count(LogLevel::Message, "either is not found"), 1);
}

TEST_F(PurchaserTest, CancelledPurchaseGrantsNothingAndIsLogged) {
  test::QuietLog log;
  Purchaser* p = Ready();
  p->BuyConsumable(Purchaser::coins700);
  EXPECT_EQ(log.Count(LogLevel::Message, "Purchasing product asychronously: '700coins'"), 1);
  Store().CancelDialog();
  runner().RunFrames(2);
  EXPECT_EQ(player.record.coins, 0);
  EXPECT_EQ(log.Count(LogLevel::Message,
                      "OnPurchaseFailed: FAIL. Product: '700coins', PurchaseFailureReason: "
                      "UserCancelled"),
            1);
}

TEST_F(PurchaserTest, TransactionDeliveredAgainAfterARestartIsGrantedOnce) {
  {
    Purchaser* p = Ready();
    // With completions lost, both transactions stay open in the store and are delivered again in
    // the next run.
    Store().loseCompletions = true;  // the app dies after the grant, before the store hears
    Buy(p, Purchaser::coins1000);
    Buy(p, Purchaser::bundle200);
    EXPECT_EQ(player.record.coins, 1200);
    EXPECT_EQ(Store().OpenTransactions().size(), 2u);
  }
  Restart();
  // 1000 + 200 coins. They survive because recordGrantedTransaction saves the whole record, so the
  // coins must be added before it is called.
  EXPECT_EQ(player.record.coins, 1200) << "the grant reached the record before completion";
  test::QuietLog log;
  Purchaser* p = Ready();
  runner().RunFrames(2);
  EXPECT_EQ(player.record.coins, 1200);
  EXPECT_EQ(player.record.skins, (std::vector<int>{1, 2}));
  // This list is not saved, so it starts empty after the restart; an entry would mean that a
  // redelivery had queued a pop-up.
  EXPECT_TRUE(player.itemsReceived.empty());
  EXPECT_TRUE(Store().OpenTransactions().empty()) << "confirmed again without a grant";
  EXPECT_EQ(log.Count(LogLevel::Message, "was granted before"), 2);
  EXPECT_TRUE(p->CheckItemBought(Purchaser::bundle200)) << "the receipt survived too";

  // A later purchase of the same consumable is a new transaction and grants.
  Buy(p, Purchaser::coins1000);
  // 1200 + 1000: repeats are recognised by transaction, not by product.
  EXPECT_EQ(player.record.coins, 2200);
}

TEST_F(PurchaserTest, RestoreReplaysNonConsumablesWithoutGrantingTwice) {
  test::QuietLog log;
  Purchaser* p = Ready();
  Buy(p, Purchaser::removeAds);
  Buy(p, Purchaser::coins200);
  p->RestorePurchases();
  runner().RunFrames(2);
  EXPECT_EQ(player.record.coins, 200);
  // 9 is the pop-up of removeAds and 0 that of coins200; a third entry would mean the restore had
  // granted again.
  EXPECT_EQ(player.itemsReceived, (std::vector<int>{9, 0}));
  EXPECT_EQ(log.Count(LogLevel::Message, "RestorePurchases started ..."), 1);
  EXPECT_EQ(log.Count(LogLevel::Message,
                      "RestorePurchases continuing: True. If no further "
                      "messages, no purchases available to restore."),
            1);

  // A new device: the store remembers the purchase, the player record does not.
  std::filesystem::remove(SaveUtility::GetPath(test::FakePlayer::kFile));
  Restart();
  p = Ready();
  EXPECT_FALSE(player.record.hasRemoveAds);
  p->RestorePurchases();
  runner().RunFrames(2);
  // The new record does not list the old transaction as granted, so this time the replay does
  // grant.
  EXPECT_TRUE(player.record.hasRemoveAds);
  EXPECT_EQ(player.record.coins, 0) << "consumables are not restored";

  Store().supportsRestore = false;
  p->RestorePurchases();
  EXPECT_EQ(log.Count(LogLevel::Message, "RestorePurchases FAIL. Not supported on this platform."),
            1);
}

TEST_F(PurchaserTest, SecondPurchaserDestroysItselfAndConnectionIsMadeOnce) {
  Purchaser* p = Ready();
  GameObject::Create("Shop")->AddComponent<Purchaser>();
  // Leaves time for the duplicate to be destroyed and for a second connection to show up, if one
  // were made.
  runner().RunSeconds(2);
  EXPECT_EQ(Purchaser::Instance(), p);
  // The whole object goes, not just the added component.
  EXPECT_EQ(Engine::Get().Find("Shop"), nullptr);
  EXPECT_EQ(Store().InitializeCalls(), 1);
}

}  // namespace
}  // namespace hf
