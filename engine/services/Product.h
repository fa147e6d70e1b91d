// What a store sells and how its operations fail: product definitions, the
// products a ready store reports (price text, receipt, transaction id), and
// the failure reasons with their names for the log.
#pragma once

#include <string>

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

}  // namespace hf
