// The store sandbox: readiness, the purchase dialogue, receipts and open
// transactions that survive a restart, restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/services/SandboxFixture.h"

namespace hf {
namespace {

// Records what the store reports; answers every purchase with `result`.
struct RecordingListener : StoreListener {
  bool ready = false;
  // Stays empty unless a failure is reported, so a test can tell silence from a reason.
  std::optional<InitializationFailureReason> initFailure;
  std::vector<Product> processed;
  // Product identifier and reason, in the order the store reported them.
  std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
  // A test sets this to Pending to leave its transactions open.
  PurchaseProcessingResult result = PurchaseProcessingResult::Complete;

  void OnInitialized(StoreClient&) override { ready = true; }
  void OnInitializeFailed(InitializationFailureReason r) override { initFailure = r; }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    // Stored as a copy, so identifiers can be compared after the store has moved on.
    processed.push_back(p);
    return result;
  }
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
    failed.emplace_back(p.id, r);
  }
};

// One product of each type, because only the non-consumable keeps a receipt, is restored and is
// refused a second time.
const std::vector<ProductDefinition> kProducts = {{"coins", ProductType::Consumable},
                                                  {"noads", ProductType::NonConsumable}};

class SandboxStore : public test::SandboxTest {
 protected:
  SandboxStoreClient& Store() { return *services().Sandbox<SandboxStoreClient>(); }
  // The store calls the listener in later frames, so the listener must live as long as frames run.
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Connect(RecordingListener& listener) {
    Store().Initialize(listener, kProducts);
    ASSERT_TRUE(runner().RunUntil([&] { return listener.ready; }, 100));
  }
  // Needs a connected store with no dialogue open. The two frames after the confirmation let
  // ProcessPurchase() be called and its answer be handled.
  void Buy(std::string_view id) {
    Store().InitiatePurchase(id);
    ASSERT_TRUE(Store().dialogOpen());
    Store().ConfirmDialog();
    runner().RunFrames(2);
  }
};

TEST_F(SandboxStore, ReadyAfterADelayWithPricesAndTypes) {
  RecordingListener listener;
  Store().Initialize(listener, kProducts);
  EXPECT_FALSE(Store().IsInitialized());
  EXPECT_EQ(Store().WithId("coins"), nullptr) << "products are known once the store is ready";
  ASSERT_TRUE(runner().RunUntil([&] { return listener.ready; }, 100));
  const Product* noads = Store().WithId("noads");
  ASSERT_NE(noads, nullptr);
  EXPECT_EQ(noads->type, ProductType::NonConsumable);
  EXPECT_FALSE(noads->localizedPriceString.empty());
  EXPECT_FALSE(noads->hasReceipt);
  EXPECT_EQ(Store().WithId("NOADS"), nullptr) << "identifiers are case-sensitive";
}

TEST_F(SandboxStore, FailedInitialisationReportsTheReasonAndRefusesPurchases) {
  // Set before Initialize(), so that this attempt meets the failure.
  Store().initFailure = InitializationFailureReason::AppNotKnown;
  RecordingListener listener;
  Store().Initialize(listener, kProducts);
  runner().RunSeconds(2);
  EXPECT_FALSE(listener.ready);
  EXPECT_EQ(listener.initFailure, InitializationFailureReason::AppNotKnown);
  // A purchase without a working store is still answered, through OnPurchaseFailed().
  Store().InitiatePurchase("coins");
  runner().RunFrames(2);
  ASSERT_EQ(listener.failed.size(), 1u);
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::PurchasingUnavailable);
}

TEST_F(SandboxStore, DialogueConfirmsOrCancels) {
  RecordingListener listener;
  Connect(listener);
  Store().InitiatePurchase("coins");
  ASSERT_NE(Store().dialogProduct(), nullptr);
  EXPECT_EQ(Store().dialogProduct()->id, "coins");
  Store().InitiatePurchase("noads");  // a second purchase while the dialogue is up
  Store().CancelDialog();
  runner().RunFrames(2);
  EXPECT_TRUE(listener.processed.empty());
  ASSERT_EQ(listener.failed.size(), 2u);
  // The refusal of "noads" comes first, and the open dialogue for "coins" is untouched by it; the
  // cancellation follows as the second entry.
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::ExistingPurchasePending);
  EXPECT_EQ(listener.failed[1],
            std::make_pair(std::string("coins"), PurchaseFailureReason::UserCancelled));

  Buy("coins");
  Buy("coins");
  ASSERT_EQ(listener.processed.size(), 2u);
  // Two sales of the same consumable are separate transactions, so the game can tell them apart.
  EXPECT_NE(listener.processed[0].transactionId, listener.processed[1].transactionId);
  EXPECT_TRUE(Store().OpenTransactions().empty()) << "both were reported complete";
}

TEST_F(SandboxStore, NonConsumableReceiptSurvivesARestartAndCannotBeBoughtTwice) {
  {
    RecordingListener listener;
    Connect(listener);
    Buy("noads");
    Buy("coins");
    EXPECT_TRUE(Store().WithId("noads")->hasReceipt);
    EXPECT_FALSE(Store().WithId("coins")->hasReceipt) << "consumables keep no receipt";
  }
  // The first listener is gone by now, but no frame runs between the end of its block and this
  // call, so the old store gets no turn to use it.
  Restart();
  RecordingListener listener;
  Connect(listener);
  EXPECT_TRUE(Store().WithId("noads")->hasReceipt);
  EXPECT_TRUE(listener.processed.empty()) << "completed purchases are not delivered again";
  Store().InitiatePurchase("noads");
  runner().RunFrames(2);
  // The receipt read from disk is enough to refuse the purchase, so the player is never asked.
  EXPECT_FALSE(Store().dialogOpen());
  ASSERT_EQ(listener.failed.size(), 1u);
  EXPECT_EQ(listener.failed[0].second, PurchaseFailureReason::DuplicateTransaction);
}

TEST_F(SandboxStore, TransactionNotReportedCompleteIsDeliveredAgainAfterARestart) {
  std::string transaction;
  {
    RecordingListener listener;
    Connect(listener);
    // The listener still answers Complete, yet the transaction stays open in the state file.
    Store().loseCompletions = true;  // the app dies before the store hears "complete"
    Buy("coins");
    ASSERT_EQ(listener.processed.size(), 1u);
    transaction = listener.processed[0].transactionId;
    EXPECT_EQ(Store().OpenTransactions(), std::vector<std::string>{transaction});
  }
  Restart();
  RecordingListener listener;
  Connect(listener);
  // Allows two frames after readiness for the open transaction to be delivered.
  runner().RunFrames(2);
  ASSERT_EQ(listener.processed.size(), 1u);
  // The same identifier comes back, which lets a game recognise a purchase it has already granted.
  EXPECT_EQ(listener.processed[0].transactionId, transaction);
  // Losing completions was set on the old client only, so this time the Complete answer closes the
  // transaction.
  EXPECT_TRUE(Store().OpenTransactions().empty());

  // A Pending answer keeps it open until confirmed.
  listener.result = PurchaseProcessingResult::Pending;
  Buy("coins");
  ASSERT_EQ(Store().OpenTransactions().size(), 1u);
  Store().ConfirmPendingPurchase(Store().OpenTransactions()[0]);
  EXPECT_TRUE(Store().OpenTransactions().empty());
}

TEST_F(SandboxStore, RestoreReplaysNonConsumablesWithTheirTransactions) {
  RecordingListener listener;
  Connect(listener);
  Buy("noads");
  Buy("coins");
  // "noads" was bought first, so entry 0 is its purchase.
  std::string transaction = listener.processed[0].transactionId;
  // From here the list holds only what the restore delivers.
  listener.processed.clear();
  // Empty until the callback runs, so a missing answer differs from false.
  std::optional<bool> answer;
  Store().RestoreTransactions([&](bool ok) { answer = ok; });
  runner().RunFrames(2);
  EXPECT_EQ(answer, true);
  ASSERT_EQ(listener.processed.size(), 1u);
  EXPECT_EQ(listener.processed[0].id, "noads");
  EXPECT_EQ(listener.processed[0].transactionId, transaction);
}

// A state file a player edited: the start goes on with what fits, one error
// line names the file, and the file is kept aside so that nothing in it is
// written over.
TEST_F(SandboxStore, DamagedStateFileIsKeptAsideAndTheStoreStillStarts) {
  struct Case {
    const char* text;
    bool receiptKept;  // the well-formed "noads" receipt is still read
  };
  // Damage is judged piece by piece: a bad entry, "open" or "nextTransaction" does not cost the
  // good receipt beside it. Nothing can be saved when the product is a number, the top level is a
  // list or the text is cut off.
  const Case cases[] = {
      {R"({"receipts":[{"product":1,"transaction":"x"}]})", false},
      {R"({"receipts":[{"product":"noads","transaction":"t1"},{"product":"noads"}]})", true},
      {R"({"receipts":[{"product":"noads","transaction":"t1"}],"open":{"a":1}})", true},
      {R"({"receipts":[{"product":"noads","transaction":"t1"}],"nextTransaction":"7"})", true},
      {R"({"receipts":[{"product":"noads","transaction":"t1"}],"open":[null,2,[]]})", true},
      {R"([1,2])", false},
      {R"({"receipts":)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears what the previous case left, or the check for a single entry would fail.
    for (const auto& e : std::filesystem::directory_iterator(Dir()))
      std::filesystem::remove(e.path());
    ASSERT_TRUE(WriteFileAtomically(Dir() / SandboxStoreClient::kStateFile, c.text));
    test::QuietLog log;
    Restart();
    RecordingListener listener;
    Connect(listener);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(Store().WithId("noads")->hasReceipt, c.receiptKept);
    std::vector<std::string> entries = Entries();
    // Only the file set aside remains, so connecting alone writes no new state file.
    ASSERT_EQ(entries.size(), 1u);
    // rfind() with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(entries[0].rfind(std::string(SandboxStoreClient::kStateFile) + ".corrupt-", 0), 0u)
        << entries[0];
  }
}

}  // namespace
}  // namespace hf
