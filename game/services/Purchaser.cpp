/*
 * Runs the in-app purchases from connection to grant. Update polls the tutorial links until they
 * allow a connection, and OnInitialized then delivers the store client that buying, price and
 * receipt queries depend on. Completed purchases come back through ProcessPurchase, which looks
 * the product up in the table and hands out its contents through ServiceLinks. The store pointer
 * doubles as the ready state: while it is null, requests are refused or answered with an empty
 * result.
 */
#include "game/services/Purchaser.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServiceLinks.h"
#include "game/services/SharedInstance.h"

namespace hf {

HF_COMPONENT(Purchaser);

Handle<Purchaser> Purchaser::instance_;

namespace {
constexpr const char* PlatformName() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "Apple";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Unknown";
#endif
}
}  // namespace

// One row holds the id, store type, coins, item kind and bundle index. For example, the bundle350
// row grants 350 coins and the trails of bundle 5, and the same 5 selects the received pop-up. The
// index therefore has to agree with the bundle catalogue.
const std::array<Purchaser::ProductInfo, 10>& Purchaser::Products() {
  using I = ProductInfo::Items;
  static const std::array<ProductInfo, 10> kProducts = {{
      {coins200, ProductType::Consumable, 200, I::None, 0},
      {coins450, ProductType::Consumable, 450, I::None, 1},
      {coins700, ProductType::Consumable, 700, I::None, 2},
      {coins1000, ProductType::Consumable, 1000, I::None, 3},
      {coins7000, ProductType::Consumable, 7000, I::None, 4},
      {bundle350, ProductType::NonConsumable, 350, I::Trails, 5},
      {bundle1000, ProductType::NonConsumable, 1000, I::Trails, 6},
      {bundle200, ProductType::NonConsumable, 200, I::Skins, 7},
      {bundle500, ProductType::NonConsumable, 500, I::Skins, 8},
      {removeAds, ProductType::NonConsumable, 0, I::RemoveAds, 9},
  }};
  return kProducts;
}

Purchaser& Purchaser::Get() {
  return *FindOrCreateInstance(instance_, "Purchaser");
}

// Only the instance that wins the claim is kept across scene loads; a second one is already marked
// for destruction.
void Purchaser::Awake() {
  if (ClaimInstance(instance_, this)) gameObject().DontDestroyOnLoad();
}

void Purchaser::Start() {
  // A duplicate waiting for its destruction must not open a second store connection, so only the
  // shared instance watches.
  watching_ = instance_.Get() == this;
  WatchTutorials();
}

void Purchaser::Update() {
  WatchTutorials();
}

void Purchaser::OnDisable() {
  watching_ = false;  // the watch ends with the first disable
}

// The previous answer is stored even when no connection starts. After a failed connection it stays
// true, so later frames do not try again.
void Purchaser::WatchTutorials() {
  if (!watching_) return;
  auto& links = ServiceLinks::Get();
  bool seen = ServiceLinks::Read(links.isTutorialSeen, false, 0) &&
              ServiceLinks::Read(links.isTutorialSeen, false, 1);
  // Connect when the answer turns true, not on every frame it stays true.
  if (seen && !tutorialsSeen_ && !store_) InitializePurchasing();
  tutorialsSeen_ = seen;
}

void Purchaser::InitializePurchasing() {
  if (store_ || connecting_) return;
  // Set before the call, so that a callback arriving during Initialize can clear it and have the
  // last word.
  connecting_ = true;
  std::vector<ProductDefinition> products;
  for (const auto& p : Products()) products.push_back({std::string(p.id), p.type});
  PlatformServices::Get().store().Initialize(*this, std::move(products));
}

void Purchaser::OnDestroy() {
  // The listener is detached so the store does not keep calling a destroyed component. The
  // services are fetched with a null test because they may be gone already when the engine shuts
  // down.
  if (auto* services = Engine::Get().GetSystem<PlatformServices>()) services->store().Detach(*this);
  store_ = nullptr;
}

void Purchaser::BuyProductID(std::string_view id) {
  if (!IsInitialized()) {
    HF_LOG_MESSAGE("BuyProductID FAIL. Not initialized.");
    return;
  }
  // Knowing the product is not enough: the store must also offer it for sale at this moment.
  const Product* product = store_->WithId(id);
  if (!product || !product->availableToPurchase) {
    HF_LOG_MESSAGE(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
        "for purchase");
    return;
  }
  HF_LOG_MESSAGE("Purchasing product asychronously: '{}'", product->id);
  store_->InitiatePurchase(product->id);
}

bool Purchaser::CheckItemBought(std::string_view id) const {
  if (!IsInitialized()) return false;
  const Product* product = store_->WithId(id);
  return product && product->hasReceipt;
}

std::string Purchaser::GetLocalizedPrice(std::string_view id) const {
  if (!IsInitialized()) return {};
  const Product* product = store_->WithId(id);
  return product ? product->localizedPriceString : std::string();
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    HF_LOG_MESSAGE("RestorePurchases FAIL. Not initialized.");
    return;
  }
  if (!store_->SupportsRestore()) {
    HF_LOG_MESSAGE("RestorePurchases FAIL. Not supported on this platform. Current = {}", "Linux");
    return;
  }
  HF_LOG_MESSAGE("RestorePurchases started ...");
  store_->RestoreTransactions([](bool result) {
    HF_LOG_MESSAGE(
        "RestorePurchases continuing: {}. If no further messages, no purchases available to "
        "restore.",
        result ? "True" : "False");
  });
}

// The pointer is stored before the property turns true, so a subscriber that reacts by asking for
// a price already finds the store ready.
void Purchaser::OnInitialized(StoreClient& store) {
  HF_LOG_MESSAGE("OnInitialized: PASS");
  connecting_ = false;
  store_ = &store;
  initializationDone_.SetValue(true);
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
  connecting_ = false;
  HF_LOG_MESSAGE("OnInitializeFailed InitializationFailureReason:{}", ToString(reason));
}

void Purchaser::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  HF_LOG_MESSAGE("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                 product.storeSpecificId, ToString(reason));
}

// A repeated transaction is completed without a grant or pop-up. Otherwise coins and items go out
// first, then the id is recorded, then the pop-up is queued. Recording must stay after the grants,
// since a recorded id stops any later attempt to deliver them.
PurchaseProcessingResult Purchaser::ProcessPurchase(const Product& product) {
  auto& links = ServiceLinks::Get();
  const std::string& transaction = product.transactionId;
  // An empty id cannot identify a purchase, so it is neither looked up here nor recorded below.
  if (!transaction.empty() && ServiceLinks::Read(links.isTransactionGranted, false, transaction)) {
    HF_LOG_MESSAGE("ProcessPurchase: transaction '{}' of '{}' was granted before; completing it",
                   transaction, product.id);
    return PurchaseProcessingResult::Complete;
  }

  const ProductInfo* info = nullptr;
  for (const auto& p : Products())
    if (p.id == product.id) info = &p;  // exact, case-sensitive

  if (!info) {
    HF_LOG_MESSAGE("ProcessPurchase: FAIL. Unrecognized product: '{}'", product.id);
  } else {
    using I = ProductInfo::Items;
    if (info->coins > 0 && info->items != I::RemoveAds)
      ServiceLinks::Call(links.addCoins, info->coins);
    // The bundle index becomes a list of item IDs, and each is given on its own; an empty list
    // leaves just the coins.
    if (info->items == I::Trails)
      for (int id : ServiceLinks::Read(links.bundleTrailIds, std::vector<int>{}, info->bundle))
        ServiceLinks::Call(links.giveTrail, id);
    if (info->items == I::Skins)
      for (int id : ServiceLinks::Read(links.bundleSkinIds, std::vector<int>{}, info->bundle))
        ServiceLinks::Call(links.giveSkin, id);
    if (info->items == I::RemoveAds) {
      ServiceLinks::Call(links.setRemoveAds, true);
      AnalyticsManager::Get().LogEventWithString("Shop", "Item - Remove Ads", "Ads Removed");
    }
    // Written with the grant, before the store hears "complete".
    if (!transaction.empty()) ServiceLinks::Call(links.recordGrantedTransaction, transaction);
    ServiceLinks::Call(links.showItemsReceived, info->bundle);
  }
  // Also reached for an unrecognised product, which queues no pop-up of its own.
  ServiceLinks::Call(links.showPopup);
  return PurchaseProcessingResult::Complete;
}

}  // namespace hf
