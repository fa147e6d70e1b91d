/*
 * Plays a store with a purchase dialogue, receipts and transactions that survive a restart.
 * Initialize builds the product list, InitiatePurchase opens the dialogue, and ConfirmDialog
 * records a transaction, saves it and has Deliver hand it to the listener. A transaction stays in
 * open_ until its completion is confirmed, and Initialize delivers those still open again;
 * receipts_ separately keeps what was bought for good. Outcomes reach the listener through the
 * clock, not inside the call that caused them. The listener may detach at any time, so delayed
 * work checks it again.
 */
#include "engine/services/SandboxStoreClient.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Fail.h"
#include "engine/core/Log.h"
#include "engine/services/SandboxClock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SetAside.h"

namespace hf {

const char* ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached only by a value outside the listed enumerators.
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

SandboxStoreClient::SandboxStoreClient(SandboxClock& clock) : clock_(clock) {
  // Receipts and open transactions must be in memory before Initialize, which derives hasReceipt
  // from them and delivers the open ones.
  Load();
}

void SandboxStoreClient::Initialize(StoreListener& listener,
                                    std::vector<ProductDefinition> definitions) {
  ++initializeCalls_;
  listener_ = &listener;
  clock_.After(initDelaySeconds, [this, definitions = std::move(definitions)] {
    // The listener may have detached during the delay; then nothing is set up.
    if (!listener_) return;
    if (initFailure) {
      listener_->OnInitializeFailed(*initFailure);
      return;
    }
    std::vector<SandboxStorePrice> prices;
    if (Resources::Exists("config/SandboxStorePrices.json"))
      if (auto asset = Resources::LoadConfig<SandboxStorePrices>()) prices = asset->prices;
    products_.clear();
    for (const auto& d : definitions) {
      Product p;
      p.id = d.id;
      p.storeSpecificId = d.id;
      p.type = d.type;
      p.availableToPurchase = true;
      // The default holds unless the price list names this product; with several entries for one
      // product, the last wins.
      p.localizedPriceString = defaultPrice;
      for (const auto& price : prices)
        if (price.product == d.id) p.localizedPriceString = price.price;
      // Ownership is worked out from the saved receipts each time. A consumable never counts as
      // owned, even if a receipt names it.
      p.hasReceipt = d.type != ProductType::Consumable &&
                     std::any_of(receipts_.begin(), receipts_.end(),
                                 [&](const Transaction& t) { return t.product == d.id; });
      products_.push_back(std::move(p));
    }
    if (products_.empty()) {
      listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
      return;
    }
    // Set before the callback, so a purchase started from OnInitialized is not turned away.
    initialized_ = true;
    listener_->OnInitialized(*this);
    // Purchases paid for in an earlier run but never reported complete.
    std::vector<Transaction> open = open_;
    // Walks a copy, because Deliver can confirm a transaction and erase it from open_ in the
    // middle of the loop.
    for (const auto& t : open) Deliver(t);
  });
}

void SandboxStoreClient::Detach(StoreListener& listener) {
  // Only the current listener can detach itself; an older one leaving late does not cut off its
  // replacement.
  if (listener_ == &listener) listener_ = nullptr;
}

// The pointer leads into products_ and is valid only until Initialize rebuilds that list, so
// delayed callbacks hold a copy of the product instead.
const Product* SandboxStoreClient::WithId(std::string_view id) const {
  for (const auto& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

Product* SandboxStoreClient::Find(std::string_view id) {
  return const_cast<Product*>(WithId(id));
}

void SandboxStoreClient::InitiatePurchase(std::string_view id) {
  Product unknown;
  // Stands in for a product that is not in the list, so the failure report still carries the
  // requested id.
  unknown.id = unknown.storeSpecificId = std::string(id);
  const Product* product = WithId(id);
  auto fail = [this](Product p, PurchaseFailureReason reason) {
    clock_.After(0, [this, p = std::move(p), reason] {
      if (listener_) listener_->OnPurchaseFailed(p, reason);
    });
  };
  // The order of the checks decides the reason reported: a request for an owned product while a
  // dialogue is open gives ExistingPurchasePending, not DuplicateTransaction.
  if (!initialized_) return fail(unknown, PurchaseFailureReason::PurchasingUnavailable);
  if (!product || !product->availableToPurchase)
    return fail(product ? *product : unknown, PurchaseFailureReason::ProductUnavailable);
  if (dialog_) return fail(*product, PurchaseFailureReason::ExistingPurchasePending);
  if (product->type != ProductType::Consumable && product->hasReceipt)
    return fail(*product, PurchaseFailureReason::DuplicateTransaction);
  // Keeps the id and not a pointer, so a rebuilt product list cannot leave it dangling. Nothing is
  // recorded as bought until ConfirmDialog.
  dialog_ = product->id;
}

const Product* SandboxStoreClient::dialogProduct() const {
  return dialog_ ? WithId(*dialog_) : nullptr;
}

void SandboxStoreClient::ConfirmDialog() {
  if (!dialog_) return;
  Product* product = Find(*dialog_);
  // Cleared before anything else happens, so a second confirm finds no dialogue and cannot buy
  // twice.
  dialog_.reset();
  if (!product) return;
  // With the counter at 7 this gives "sandbox-7" and leaves 8, which the save below stores, so the
  // next run goes on from there.
  Transaction t{product->id, "sandbox-" + std::to_string(nextTransaction_++)};
  open_.push_back(t);
  // A consumable lives only in open_ and is gone once completed; other types also get a receipt,
  // which blocks buying them again and can be restored.
  if (product->type != ProductType::Consumable) {
    receipts_.push_back(t);
    product->hasReceipt = true;
  }
  Save();  // paid for: the transaction exists even if the app dies now
  clock_.After(0, [this, t] { Deliver(t); });
}

void SandboxStoreClient::CancelDialog() {
  if (!dialog_) return;
  const Product* product = Find(*dialog_);
  dialog_.reset();
  if (!product) return;
  Product p = *product;
  // Only the listener needs telling: no transaction was made, so there is nothing to save.
  clock_.After(0, [this, p] {
    if (listener_) listener_->OnPurchaseFailed(p, PurchaseFailureReason::UserCancelled);
  });
}

void SandboxStoreClient::Deliver(const Transaction& t) {
  // Without a listener the transaction simply stays in open_, to be delivered after a later
  // Initialize.
  if (!listener_) return;
  const Product* product = WithId(t.product);
  HF_WARN_IF(!product, "store sandbox: transaction {} names product '{}', which is not declared",
             t.id, t.product);
  // The transaction id goes on a copy, so the entry in the product list does not carry it.
  Product delivered = *product;
  delivered.transactionId = t.id;
  PurchaseProcessingResult result = listener_->ProcessPurchase(delivered);
  // Any other result leaves the transaction open until the game calls ConfirmPendingPurchase.
  // Setting loseCompletions keeps it open even after Complete, as if the confirmation never
  // arrived.
  if (result == PurchaseProcessingResult::Complete && !loseCompletions)
    ConfirmPendingPurchase(t.id);
}

void SandboxStoreClient::ConfirmPendingPurchase(std::string_view transactionId) {
  auto before = open_.size();
  std::erase_if(open_, [&](const Transaction& t) { return t.id == transactionId; });
  // Writes the file only when something was removed. Restored receipts often name a transaction
  // closed long ago, and that costs no save.
  if (open_.size() != before) Save();
}

void SandboxStoreClient::RestoreTransactions(std::function<void(bool)> done) {
  clock_.After(0, [this, done = std::move(done)] {
    if (!supportsRestore || !initialized_) {
      if (done) done(false);
      return;
    }
    // A copy, since the listener runs inside the loop and may cause a purchase that adds to
    // receipts_.
    std::vector<Transaction> receipts = receipts_;
    for (const auto& t : receipts) Deliver(t);
    // Reports success after the last delivery, also when there were no receipts.
    if (done) done(true);
  });
}

std::vector<std::string> SandboxStoreClient::OpenTransactions() const {
  std::vector<std::string> ids;
  for (const auto& t : open_) ids.push_back(t.id);
  return ids;
}

namespace {
Json ToJson(const std::vector<std::pair<std::string, std::string>>& list) {
  // Starts as an array so that an empty list is written as [] and not null, which Load would treat
  // as a fault.
  Json out = Json::array();
  for (const auto& [product, id] : list) out.push_back({{"product", product}, {"transaction", id}});
  return out;
}
}  // namespace

void SandboxStoreClient::Load() {
  auto path = DataDirectory::PathOf(kStateFile);
  auto text = ReadFile(path);
  // No saved text is the normal first run: the lists stay empty and the counter keeps its initial
  // value.
  if (!text) return;
  // The file is the game's own, but a player can edit it: every member is
  // checked for its type, and a file with anything wrong is kept aside (the
  // next save would otherwise replace it) after what it held that fits is read.
  std::string fault;
  Json json = Json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    fault = "is not a JSON object";
  } else {
    auto read = [&](const char* member, std::vector<Transaction>& into) {
      // A missing member is not a fault; its list just stays empty.
      if (!json.contains(member)) return;
      if (!json[member].is_array()) {
        fault = fmt::format("has a \"{}\" that is not a list", member);
        return;
      }
      // Entries are judged one at a time, so a bad one sets the fault while its good neighbours
      // are still kept. A later fault overwrites an earlier one, so the log names the last found.
      for (const auto& t : json[member]) {
        // Returns the member's text, or null when the entry is no object or the member is absent,
        // not a string or empty. The pointer leads into json, so it is copied into the list right
        // away.
        auto text = [&](const char* key) -> const std::string* {
          auto it = t.is_object() ? t.find(key) : t.end();
          return it != t.end() && it->is_string() && !it->get_ref<const std::string&>().empty()
                     ? &it->get_ref<const std::string&>()
                     : nullptr;
        };
        const std::string* product = text("product");
        const std::string* transaction = text("transaction");
        if (product && transaction)
          into.push_back({*product, *transaction});
        else
          fault =
              fmt::format("has an entry of \"{}\" without a product and transaction text", member);
      }
    };
    read("receipts", receipts_);
    read("open", open_);
    if (json.contains("nextTransaction")) {
      // A value such as 5.0 is not an integer here and counts as a fault; a stored -3 is accepted
      // but raised to 1.
      if (json["nextTransaction"].is_number_integer())
        nextTransaction_ = std::max<int64_t>(1, json["nextTransaction"].get<int64_t>());
      else
        fault = "has a \"nextTransaction\" that is not a whole number";
    }
  }
  if (fault.empty()) return;
  // What was read stays in memory after the file is moved, and the next Save writes a new file
  // from it.
  auto aside = SetFileAside(path);
  HF_LOG_ERROR(
      "store sandbox: {} {}; {}, starting with the {} receipts and {} open purchases "
      "that could be read",
      path.string(), fault,
      aside ? "kept as " + aside->filename().string() : "it could not be moved aside",
      receipts_.size(), open_.size());
}

// Writes the complete state each time, under the member names that Load reads. Prices and
// hasReceipt are left out because Initialize works them out again.
void SandboxStoreClient::Save() const {
  auto list = [](const std::vector<Transaction>& from) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& t : from) out.emplace_back(t.product, t.id);
    return ToJson(out);
  };
  Json json{
      {"receipts", list(receipts_)}, {"open", list(open_)}, {"nextTransaction", nextTransaction_}};
  WriteFileAtomically(DataDirectory::PathOf(kStateFile), json.dump());
}

}  // namespace hf
