// StoreClient: an in-app purchase store. The game declares its products and
// a listener; the store gets ready (or fails to) asynchronously and from then
// on reports every purchase through the listener, on the main thread:
//
//  - ProcessPurchase(product): a purchase to grant. `product.transactionId`
//    names this transaction. Returning Complete tells the store the grant is
//    done; Pending keeps the transaction open until ConfirmPendingPurchase.
//    An open transaction is delivered again on the next start, so a grant
//    can arrive twice: listeners must recognise a transaction they granted.
//  - OnPurchaseFailed(product, reason): the player cancelled, or the store
//    refused.
//
// Restoring replays every non-consumable that holds a receipt through
// ProcessPurchase, with its original transaction id.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  /// The price as the store shows it, currency included ("0,99 €").
  std::string localizedPriceString;
  /// Non-consumables the player has bought hold a receipt.
  bool hasReceipt = false;
  /// Set on products handed to ProcessPurchase.
  std::string transactionId;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

class StoreClient;

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreClient& store) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreClient {
 public:
  virtual ~StoreClient() = default;

  /// Starts the connection; the listener hears the outcome in a later frame. The listener
  /// must stay alive until it is detached.
  virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
  /// Stops every callback to `listener` (call it before the listener goes away).
  virtual void Detach(StoreListener& listener) = 0;
  virtual bool IsInitialized() const = 0;
  /// The product with this identifier (exact, case-sensitive), or null.
  virtual const Product* WithId(std::string_view id) const = 0;
  /// Starts a purchase; the store shows its own dialogue.
  virtual void InitiatePurchase(std::string_view id) = 0;
  /// Completes a transaction left Pending by ProcessPurchase.
  virtual void ConfirmPendingPurchase(std::string_view transactionId) = 0;
  virtual bool SupportsRestore() const = 0;
  /// Replays the purchases the store remembers; `done` gets whether the store answered.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

}  // namespace hf
