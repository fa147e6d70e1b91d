// Purchaser: the game's side of the in-app purchase store. It declares the
// ten products, connects to the store once the player has seen the first two
// tutorials, starts purchases for the shop, grants what a completed purchase
// contains, and answers the shop's questions (localised price, receipt).
//
// Grants happen once per transaction. The store delivers a transaction again
// when the game did not confirm it (the app died between payment and grant,
// or a restore replays a non-consumable), so each grant is recorded with its
// transaction id in the player record before the store hears "complete", and
// a transaction already recorded is confirmed again without a second grant.
//
// States: not ready -> waiting for the tutorials -> connecting -> ready
// (InitializationDone true). A failed connection stays not ready for the run.
// All failures go to the log only. One shared instance that survives scene
// loads.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/services/StoreClient.h"
#include "engine/services/StoreListener.h"

namespace hf {

class Purchaser : public Component, public StoreListener {
 public:
  static constexpr std::string_view coins200 = "200coins";
  static constexpr std::string_view coins450 = "450coins";
  static constexpr std::string_view coins700 = "700coins";
  static constexpr std::string_view coins1000 = "1000coins";
  static constexpr std::string_view coins7000 = "7000coins";
  static constexpr std::string_view bundle350 = "350coins_basic_trails";
  static constexpr std::string_view bundle1000 = "1000coins_advance_trails";
  static constexpr std::string_view bundle200 = "200coins_starter_skins";
  static constexpr std::string_view bundle500 = "500coins_pro_skins";
  static constexpr std::string_view removeAds = "remove_ads";

  /// What one product grants; `bundle` is the received pop-up's bundle index.
  struct ProductInfo {
    std::string_view id;
    ProductType type;
    int coins;
    enum class Items { None, Trails, Skins, RemoveAds } items;
    int bundle;
  };
  /// The products in the order they are declared to the store.
  static const std::array<ProductInfo, 10>& Products();

  /// The shared instance, made (on its own object) when there is none. Never null.
  static Purchaser& Get();
  static Purchaser* Instance() { return &Get(); }

  ReactiveProperty<bool>& InitializationDone() { return initializationDone_; }

  void BuyConsumable(std::string_view id) { BuyProductID(id); }
  void BuyNonConsumable(std::string_view id) { BuyProductID(id); }
  void BuyProductID(std::string_view id);
  /// True when the store knows the product and holds a receipt for it.
  bool CheckItemBought(std::string_view id) const;
  /// The store's price text; empty when the store is not ready or does not know the product.
  std::string GetLocalizedPrice(std::string_view id) const;
  void RestorePurchases();
  void InitializePurchasing();

  // StoreListener
  void OnInitialized(StoreClient& store) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const Product& product) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsInitialized() const { return store_ != nullptr; }
  void WatchTutorials();

  static Handle<Purchaser> instance_;
  ReactiveProperty<bool> initializationDone_{false};
  StoreClient* store_ = nullptr;  // set once the store is ready
  bool connecting_ = false;
  bool watching_ = false;
  bool tutorialsSeen_ = false;
};

}  // namespace hf
