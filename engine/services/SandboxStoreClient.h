// SandboxStoreClient: an in-app purchase store on this machine.
//
// Ready `initDelaySeconds` of real time after Initialize, or failed with
// `initFailure` when that is set. Prices come from the configuration asset
// SandboxStorePrices ({"prices":[{"product":"200coins","price":"0,99 €"}]});
// a product it lacks gets `defaultPrice`.
//
// InitiatePurchase opens the purchase dialogue (headless state a modal screen
// shows): ConfirmDialog buys, CancelDialog fails the purchase with
// UserCancelled. A bought product gets a new transaction id; the transaction
// is written to kStateFile in the data directory as open (and, for a
// non-consumable, as a receipt) before the listener hears of it, and is
// removed from the open list when the listener reports it Complete. Open
// transactions are delivered again, once the store is ready, on the next
// start, as real stores do after the app died between payment and grant.
// A non-consumable that holds a receipt cannot be bought again
// (DuplicateTransaction). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/services/StoreClient.h"

namespace hf {

class SandboxClock;

struct SandboxStorePrice {
  std::string product;
  std::string price;
  static void Describe(TypeBuilder<SandboxStorePrice>& t) {
    t.Field("product", &SandboxStorePrice::product).Field("price", &SandboxStorePrice::price);
  }
};

struct SandboxStorePrices {
  std::vector<SandboxStorePrice> prices;
  static void Describe(TypeBuilder<SandboxStorePrices>& t) {
    t.Field("prices", &SandboxStorePrices::prices);
  }
};

class SandboxStoreClient : public StoreClient {
 public:
  static constexpr const char* kStateFile = "store-sandbox.json";

  explicit SandboxStoreClient(SandboxClock& clock);

  double initDelaySeconds = 0.5;
  std::optional<InitializationFailureReason> initFailure;
  std::string defaultPrice = "0,99 €";
  bool supportsRestore = true;
  /// Stands for the app dying right after the listener granted a purchase: the store never
  /// hears the result, so the transaction stays open for the next start.
  bool loseCompletions = false;

  void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
  void Detach(StoreListener& listener) override;
  bool IsInitialized() const override { return initialized_; }
  const Product* WithId(std::string_view id) const override;
  void InitiatePurchase(std::string_view id) override;
  void ConfirmPendingPurchase(std::string_view transactionId) override;
  bool SupportsRestore() const override { return supportsRestore; }
  void RestoreTransactions(std::function<void(bool)> done) override;

  // The purchase dialogue.
  bool dialogOpen() const { return dialog_.has_value(); }
  /// The product the open dialogue offers, or null.
  const Product* dialogProduct() const;
  void ConfirmDialog();
  void CancelDialog();

  /// Transactions paid for but not reported complete.
  std::vector<std::string> OpenTransactions() const;
  int InitializeCalls() const { return initializeCalls_; }

 private:
  struct Transaction {
    std::string product;
    std::string id;
  };
  void Load();
  void Save() const;
  void Deliver(const Transaction& transaction);
  Product* Find(std::string_view id);

  SandboxClock& clock_;
  StoreListener* listener_ = nullptr;
  std::vector<Product> products_;
  std::vector<Transaction> receipts_;  // non-consumables bought, in purchase order
  std::vector<Transaction> open_;
  std::optional<std::string> dialog_;
  int64_t nextTransaction_ = 1;
  int initializeCalls_ = 0;
  bool initialized_ = false;
};

}  // namespace hf
