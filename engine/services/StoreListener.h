// StoreListener: what a store reports to the game; see StoreClient for when
// each call comes. All calls arrive on the main thread.
#pragma once

#include "engine/services/Product.h"

namespace hf {

class StoreClient;

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreClient& store) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace hf
