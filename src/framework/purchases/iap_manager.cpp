/*
 * Carries a purchase from the request to a recorded and confirmed delivery. BuyProduct notes one
 * product as in flight and asks the store, whose answers come back through a listener that moves
 * them to the main thread. ProcessPurchase writes a delivery mark, lets the fulfilment give the
 * product, records the transaction and then confirms it. EndProcess queues the callbacks for a
 * timed routine and posts the bus message at once. The store must have answered
 * InitializePurchasing before a store purchase or a restore can start; OnInitialized also settles
 * a delivery that an earlier run left marked.
 */
#include "framework/purchases/iap_manager.h"

#include <exception>

#include "framework/ads/no_ads.h"
#include "framework/core/dispatcher.h"
#include "framework/storage/player_prefs.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/single_instance.h"

using Pellow::PlayerPrefs;
using platform::Log;

namespace Orvex {
namespace {

constexpr const char* kTransactionSeparator = "#/#";

// Returned by reference so that SetFulfilment can replace the shared pointer in place; it belongs
// to no manager and therefore outlives each of them.
std::shared_ptr<PurchaseFulfilment>& Fulfilment() {
  static std::shared_ptr<PurchaseFulfilment> fulfilment;
  return fulfilment;
}

platform::StoreProductType StoreTypeOf(PurchaseType type) {
  switch (type) {
    case PurchaseType::Nonconsumible:
      return platform::StoreProductType::NonConsumable;
    case PurchaseType::Subscription:
      return platform::StoreProductType::Subscription;
    case PurchaseType::Consumible:
      break;
  }
  // Reached by Consumible and also by a number outside the enum, so an unknown type is sold as a
  // consumable.
  return platform::StoreProductType::Consumable;
}

// Text that ends with the separator gives no empty last part: "a#/#b#/#" yields "a" and "b",
// because start is then 8, the size of the text. Empty text yields no parts, while an empty part
// at the front or in the middle is kept.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
  return parts;
}

// Crosses the store's answers over to the main thread; the manager may be gone by then.
class IAPStoreListener : public platform::StoreListener {
 public:
  explicit IAPStoreListener(IAPManager* manager) : manager_(manager) {}

  void OnInitialized(std::vector<platform::StoreProduct> products) override {
    Post([products = std::move(products)](IAPManager& m) { m.OnInitialized(products); });
  }
  void OnInitializeFailed(std::string reason) override {
    Post([reason = std::move(reason)](IAPManager& m) { m.OnInitializeFailed(reason); });
  }
  platform::PurchaseProcessingResult ProcessPurchase(platform::StorePurchase purchase) override {
    Post([purchase = std::move(purchase)](IAPManager& m) { m.ProcessPurchase(purchase); });
    // Confirmed by the manager once the purchase is delivered and recorded.
    return platform::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(platform::StoreProduct product,
                        platform::PurchaseFailureReason reason) override {
    Post([product = std::move(product), reason](IAPManager& m) {
      m.OnPurchaseFailed(product, reason);
    });
  }

 private:
  // The action owns its data, since it runs after the store's call has returned. The manager is
  // looked up again on the main thread, and the action is dropped if it no longer exists.
  void Post(std::function<void(IAPManager&)> action) {
    platform::Ref<IAPManager> manager = manager_;
    Dispatcher::InvokeAsync([manager, action = std::move(action)] {
      if (IAPManager* live = manager.get()) action(*live);
    });
  }
  platform::Ref<IAPManager> manager_;  // copied on the store's thread, read on the main thread
};

}  // namespace

// [SECTION] Instance and catalogue.

IAPManager* IAPManager::Instance() {
  return platform::SingleInstance<IAPManager>::Get();
}

void IAPManager::SetFulfilment(std::shared_ptr<PurchaseFulfilment> fulfilment) {
  Fulfilment() = std::move(fulfilment);
}

void IAPManager::Awake() {
  platform::SingleInstance<IAPManager>::Claim(this, /*keepAcrossScenes=*/true);
}

void IAPManager::Start() {
  // A second manager that did not become the single instance must not initialise the store again.
  if (Instance() != this) return;
  if (!hasSettings) {
    settings = OrvexSettings::Instance();
    hasSettings = true;
  }
  // Needs the settings in place, because the store's catalogue is built from them. StartDeliveries
  // afterwards picks up outcomes that were queued while the object could not run a sequence.
  InitializePurchasing();
  StartDeliveries();
}

void IAPManager::OnDestroy() {
  platform::SingleInstance<IAPManager>::Release(this);
}

// The pointer leads into settings.iaps, so do not keep it across a change of that list; RemoveIAP
// and MoveUpIAP shift or swap the elements. With duplicate skus the first entry wins.
IAP* IAPManager::GetIAP(const std::string& sku) {
  for (IAP& iap : settings.iaps) {
    if (iap.sku == sku) return &iap;
  }
  return nullptr;
}

bool IAPManager::RemoveIAP(const std::string& sku) {
  return std::erase_if(settings.iaps, [&](const IAP& iap) { return iap.sku == sku; }) > 0;
}

void IAPManager::MoveUpIAP(const std::string& sku) {
  // Begins at 1 because the first entry has nothing above it. Returning after the swap keeps the
  // entry from being handled twice.
  for (size_t i = 1; i < settings.iaps.size(); ++i) {
    if (settings.iaps[i].sku != sku) continue;
    std::swap(settings.iaps[i], settings.iaps[i - 1]);
    return;
  }
}

const platform::StoreProduct* IAPManager::StoreProductOf(const std::string& id) const {
  for (const platform::StoreProduct& product : storeProducts_) {
    if (product.definition.id == id) return &product;
  }
  return nullptr;
}

void IAPManager::InitializePurchasing() {
  // Guards only against a store that has already answered; a call made while the first answer is
  // still awaited goes through to the store.
  if (IsInitialized()) return;
  std::vector<platform::ProductDefinition> definitions;
  for (IAP& iap : settings.iaps) {
    // Empty store ids are filled in the settings themselves, not in a copy. With sku "coins" and
    // only skuIOS set to "coins.ios", Apple is asked for "coins.ios" and the other two stores for
    // "coins".
    for (std::string* id : {&iap.skuIOS, &iap.skuAndroid, &iap.skuAmazon}) {
      if (id->empty()) *id = iap.sku;
    }
    // The first field is the app's own sku, and the store's answers are matched by it through
    // GetIAP whatever the store-specific id is.
    definitions.push_back({iap.sku,
                           StoreTypeOf(iap.type),
                           {{platform::kAppleAppStore, iap.skuIOS},
                            {platform::kGooglePlay, iap.skuAndroid},
                            {platform::kAmazonApps, iap.skuAmazon}}});
  }
  store_ = &platform::Store::Current();
  listener_ = std::make_shared<IAPStoreListener>(this);
  store_->Initialize(std::move(definitions), listener_);
}

void IAPManager::OnInitialized(std::vector<platform::StoreProduct> products) {
  storeProducts_ = std::move(products);
  initialized_ = true;
  for (const platform::StoreProduct& product : storeProducts_) {
    // A product skipped here gets no metadata, so it keeps its test texts and stays not
    // purchasable outside development builds.
    if (!product.availableToPurchase) continue;
    if (IAP* iap = GetIAP(product.definition.id)) {
      const platform::ProductMetadata& m = product.metadata;
      iap->SetMetadata(m.localizedTitle, m.localizedDescription, m.localizedPriceString,
                       m.localizedPrice, m.isoCurrencyCode);
    }
  }
  // Before the store delivers again what it still holds as pending.
  RecoverInterruptedDelivery();
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
  Log::Error("OnInitializeFailed InitializationFailureReason:" + reason);
}

// [SECTION] Buying.

void IAPManager::BuyProduct(const std::string& productId, PurchaseCallback callback) {
  // Checks the waiting callback as well as the store, so a second caller cannot overwrite a
  // callback whose outcome is still queued for delivery.
  if (purchaseInProgress()) {
    Log::Warning("Purchase in progress, please wait");
    return;
  }
  // Stored before the purchase starts, because the overload below can fail at once and queue an
  // outcome for this callback. That overload tests only purchaseInFlight_; testing
  // purchaseInProgress() there would refuse this very call.
  currentPurchaseCallback = std::move(callback);
  currentPurchaseProduct = productId;
  BuyProduct(productId);
}

void IAPManager::BuyProduct(const std::string& productId) {
  if (!purchaseInFlight_.empty()) {
    // A second tap while the store is asked: one purchase only.
    Log::Warning("Purchase in progress, please wait");
    return;
  }
  try {
    if (!IsInitialized()) {
      Log::Error("BuyProductID FAIL:2 (" + productId + "). Not initialized.");
      const bool development = platform::Device::IsDevelopmentBuild();
      if (development) {
        // Development builds hand the product out without a store, for trying the screens.
        if (IAP* iap = GetIAP(productId)) {
          auto& fulfilment = Fulfilment();
          if (!fulfilment || fulfilment->Deliver(*iap)) {
            RecordEntitlement(*iap, ">>>Deactivating Ads for valid purchase (by product id).");
          }
        }
      }
      EndProcess(productId, development ? PurchaseResult::Success : PurchaseResult::Failed,
                 {{"sku", productId}, {"failure_reason", std::string("Not initialized")}});
      return;
    }
    const platform::StoreProduct* product = StoreProductOf(productId);
    if (product && product->availableToPurchase) {
      // Set before the store is asked, so that its answer finds the product marked as asked for.
      // ProcessPurchase and OnPurchaseFailed clear it for the same id, and the catch block below
      // clears it if the call throws.
      purchaseInFlight_ = productId;
      store_->InitiatePurchase(productId);
      return;
    }
    const std::string reason =
        "Not purchasing product, either is not found or is not available for purchase";
    Log::Error("BuyProduct FAIL:1 (" + productId + "|" + productId + "). " + reason);
    EndProcess(productId, PurchaseResult::Failed, {{"sku", productId}, {"failure_reason", reason}});
  } catch (const std::exception& error) {
    purchaseInFlight_.clear();
    Log::Error("BuyProductID: FAIL (" + productId + "). Exception during purchase. " +
               error.what());
    // The exception ends as an ordinary failed outcome, so a waiting callback is answered and its
    // slot becomes free for the next purchase.
    EndProcess(productId, PurchaseResult::Failed,
               {{"sku", productId}, {"failure_reason", std::string(error.what())}});
  }
}

void IAPManager::RegisterCallback(const std::string& productId, PurchaseCallback callback) {
  // The first registration for a product stays in force; later ones are dropped with a warning.
  if (callbacks.count(productId)) {
    Log::Warning("Callback ya registrado para la compra de $" + productId);
    return;
  }
  callbacks[productId] = std::move(callback);
}

void IAPManager::RegisterCallback(const PurchaseCallback& callback) {
  // Covers the products in the catalogue at the time of the call; skus that already have a
  // callback keep theirs.
  for (const IAP& iap : settings.iaps) RegisterCallback(iap.sku, callback);
}

// [SECTION] The store's answers.

void IAPManager::RecordEntitlement(const IAP& product, const char* bySaleLog) {
  // Also runs for transactions that were delivered before, so a restore brings back ownership and
  // the advert switch without calling the fulfilment. The ownership check keeps an id from being
  // listed twice.
  if (product.type == PurchaseType::Nonconsumible) {
    if (!IsProductPurchased(product.sku)) AddPurchasedProductID(product.sku);
    if (product.isNoAdsPurchase) NoAds::Purchase();
  }
  // Applies to every product type, so with this setting a consumable sale switches adverts off
  // too.
  if (settings.AnySaleStopsAds) {
    Log::Info(bySaleLog);
    NoAds::Purchase();
  }
}

void IAPManager::ProcessPurchase(const platform::StorePurchase& purchase) {
  const std::string& id = purchase.product.definition.id;
  const std::string& transaction = purchase.transactionID;
  Log::Info("ProcessPurchase " + id);
  // Remembered before the flag is cleared, because the duplicate branch below needs to know
  // whether the player asked for this purchase.
  const bool asked = purchaseInFlight_ == id;
  if (asked) purchaseInFlight_.clear();
  IAP* iap = GetIAP(id);
  if (!iap) {
    // Left pending at the store: a later catalogue that has it again delivers it.
    Log::Error("ProcessPurchase: " + id + " is not in the catalogue; left pending");
    return;
  }
  // Noted before the duplicate check, so a restored product counts for the restore callback even
  // when its transaction was recorded long ago.
  if (purchase.restored) restored_.push_back(id);

  if (IsTransactionIDAlreadyUsed(transaction)) {
    // Delivered before (a store re-delivery, a restore, a colliding id): never given twice.
    RecordEntitlement(*iap, ">>>Deactivating Ads for valid purchase (by product).");
    // Without this confirmation the store would go on holding the purchase as pending.
    store_->ConfirmPendingPurchase(transaction);
    Log::Info("ProcessPurchase: transaction " + transaction + " of " + id +
              " was delivered before; confirmed, nothing given again");
    // A repeat that nobody asked for passes silently. One that answers a tap must still report an
    // outcome, or the caller's callback would stay waiting and block further purchases.
    if (asked && !purchase.restored) {
      EndProcess(id, PurchaseResult::Failed,
                 {{"sku", id},
                  {"store_sku", purchase.product.storeSpecificId},
                  {"failure_reason", std::string(platform::ToString(
                                         platform::PurchaseFailureReason::DuplicateTransaction))}});
    }
    return;
  }

  auto& fulfilment = Fulfilment();
  const std::string note = fulfilment ? fulfilment->Prepare(*iap) : "";
  // The mark must reach the file before Deliver runs, so a run that stops in between leaves
  // evidence for the next start. Transaction "T1" of "coins" with note "250" is written as "T1",
  // "coins" and "250" joined by tabs. Recovery reads only the third part as the note, so a note
  // must not contain a tab.
  PlayerPrefs::SetString(kDeliveryKey, transaction + "\t" + id + "\t" + note);
  PlayerPrefs::Flush();
  if (fulfilment && !fulfilment->Deliver(*iap)) {
    // Nothing was given, so the mark goes. The transaction is neither recorded nor confirmed,
    // which leaves it to be delivered again.
    PlayerPrefs::DeleteKey(kDeliveryKey);
    PlayerPrefs::Flush();
    const std::string reason = "the purchase could not be saved; the store delivers it again";
    Log::Error("ProcessPurchase: " + id + ": " + reason);
    EndProcess(
        id, PurchaseResult::Failed,
        {{"sku", id}, {"store_sku", purchase.product.storeSpecificId}, {"failure_reason", reason}});
    return;
  }
  RecordEntitlement(*iap, ">>>Deactivating Ads for valid purchase (by product).");
  // Recorded before it is confirmed: if the run stops between the two, the store repeats the
  // purchase and the recorded id sends it to the duplicate branch. In the reverse order a stop
  // could leave a confirmed purchase without a record. The flush inside also follows the ownership
  // entry written by RecordEntitlement.
  AddTransactionID(transaction);
  store_->ConfirmPendingPurchase(transaction);
  EndProcess(id, PurchaseResult::Success,
             {{"sku", id},
              {"transaction_id", transaction},
              {"price", purchase.product.metadata.localizedPrice},
              {"currency", purchase.product.metadata.isoCurrencyCode},
              {"restored", purchase.restored}});
}

void IAPManager::RecoverInterruptedDelivery() {
  const auto mark = PlayerPrefs::GetString(kDeliveryKey);
  if (!mark) return;
  const std::vector<std::string> parts = Split(*mark, "\t");
  // A mark with an empty note splits into two parts, and a damaged one into fewer; the size checks
  // turn what is absent into empty strings.
  const std::string transaction = parts.size() > 0 ? parts[0] : "";
  const std::string id = parts.size() > 1 ? parts[1] : "";
  const std::string note = parts.size() > 2 ? parts[2] : "";
  IAP* iap = GetIAP(id);
  auto& fulfilment = Fulfilment();
  // Delivered is asked last, and only for a known product whose transaction is not yet recorded.
  // If any test fails, the mark is dropped and nothing is recorded.
  if (iap && !transaction.empty() && !IsTransactionIDAlreadyUsed(transaction) && fulfilment &&
      fulfilment->Delivered(*iap, note)) {
    Log::Warning("The last run stopped after delivering " + id + " (transaction " + transaction +
                 "); recorded now, not given again");
    RecordEntitlement(*iap, ">>>Deactivating Ads for valid purchase (by product).");
    // This also removes the mark. The store is not told here; when it repeats the purchase,
    // ProcessPurchase finds the recorded id and confirms it.
    AddTransactionID(transaction);
    return;
  }
  // Not given: the store delivers it again.
  PlayerPrefs::DeleteKey(kDeliveryKey);
  PlayerPrefs::Flush();
}

void IAPManager::OnPurchaseFailed(const platform::StoreProduct& product,
                                  platform::PurchaseFailureReason reason) {
  const std::string& id = product.definition.id;
  // A failure reported for another product leaves the current request in flight.
  if (purchaseInFlight_ == id) purchaseInFlight_.clear();
  // A player who cancels is no error of the game's.
  Log::Write(reason == platform::PurchaseFailureReason::UserCancelled ? platform::LogLevel::Info
                                                                      : platform::LogLevel::Error,
             "OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                 "', PurchaseFailureReason: " + platform::ToString(reason));
  EndProcess(id, PurchaseResult::Failed,
             {{"sku", id},
              {"store_sku", product.storeSpecificId},
              {"failure_reason", std::string(platform::ToString(reason))}});
}

void IAPManager::EndProcess(const std::string& productId, PurchaseResult result, MessageData data) {
  // Shared, because the queued callbacks read the same data later that the bus message carries
  // now.
  auto shared = std::make_shared<MessageData>(std::move(data));
  pendingCallbacksQueue.push_back([this, productId, result, shared] {
    // Only this product's outcome answers the caller (another delivery may be queued before it).
    if (currentPurchaseCallback && currentPurchaseProduct == productId) {
      // Moved out and reset before the call, so the callback may itself start another purchase
      // with a callback; with the slot still filled, BuyProduct would refuse it.
      PurchaseCallback callback = std::move(*currentPurchaseCallback);
      currentPurchaseCallback.reset();
      if (callback) callback(result, *shared);
    }
    // A registered callback stays in the map and hears each later outcome of its product, unlike
    // the caller's callback, which is used once.
    if (auto found = callbacks.find(productId); found != callbacks.end() && found->second) {
      found->second(result, *shared);
    }
    return true;
  });
  // Must follow the push, since an empty queue starts no routine.
  StartDeliveries();
  MessageManager::main().PostNotification(
      result == PurchaseResult::Success ? PurchaseSuccessMessageID : PurchaseFailMessageID, this,
      shared);
}

// Runs only while deliveries wait: a real-time wait that is always pending would keep a
// fast-forwarding driver stepping frame by frame for nothing.
void IAPManager::StartDeliveries() {
  // One routine at a time serves the queue. On an inactive object the outcomes stay queued until a
  // later EndProcess or Start tries again.
  if (deliveriesRunning_ || pendingCallbacksQueue.empty() || !gameObject()->activeInHierarchy()) {
    return;
  }
  deliveriesRunning_ = true;
  StartSequence(DeliveryRoutine());
}

platform::Sequence IAPManager::DeliveryRoutine() {
  while (!pendingCallbacksQueue.empty()) {
    // Waits before each delivery, so callbacks never run inside the call that queued them. Three
    // outcomes queued together arrive after about 0.5, 1.0 and 1.5 seconds.
    co_await platform::WaitRealtime(kDeliveryInterval);
    if (pendingCallbacksQueue.empty()) break;
    // Run and drop: a delivery that nobody waits for must not hold up the ones behind it.
    auto delivery = std::move(pendingCallbacksQueue.front());
    // Removed before it runs, so an outcome that the callback queues goes behind the waiting ones.
    // The routine still counts as running then, and this loop picks the new outcome up.
    pendingCallbacksQueue.pop_front();
    delivery();
  }
  deliveriesRunning_ = false;
}

// [SECTION] Restore.

bool IAPManager::RestoreSupported() const {
  // Usable before InitializePurchasing has set store_, so a screen can decide early whether to
  // show its restore button.
  return (store_ ? store_ : &platform::Store::Current())->SupportsRestore();
}

void IAPManager::RestorePurchases(RestoreCallback done) {
  if (!IsInitialized()) {
    Log::Error("RestorePurchases FAIL. Not initialized.");
    if (done) done(false, {});
    return;
  }
  if (!store_->SupportsRestore()) {
    Log::Error("RestorePurchases FAIL. Not supported on this platform. Current = " +
               platform::Device::PlatformName());
    if (done) done(false, {});
    return;
  }
  restoreCallback_ = std::move(done);
  // Starts a fresh list; ProcessPurchase adds each product the store marks as restored, and
  // FinishRestore hands the list over.
  restored_.clear();
  platform::Ref<IAPManager> self = this;
  store_->RestoreTransactions([self](bool ok, int) {
    Dispatcher::InvokeAsync([self, ok] {
      if (IAPManager* manager = self.get()) manager->FinishRestore(ok);
    });
  });
}

void IAPManager::FinishRestore(bool ok) {
  Log::Info("RestorePurchases: " + std::to_string(restored_.size()) + " restored");
  auto done = std::move(restoreCallback_);
  restoreCallback_.reset();
  // Two checks: the slot may hold no callback at all, or an empty function when the caller passed
  // none.
  if (done && *done) (*done)(ok, restored_);
}

// [SECTION] Recorded products and transactions.

bool IAPManager::IsProductPurchased(const std::string& productId) {
  for (const std::string& id : PurchasedProductIds()) {
    if (id == productId) return true;
  }
  return false;
}

std::vector<std::string> IAPManager::PurchasedProductIds() {
  return Split(PurchasedProductIdsString(), "\t");
}

std::string IAPManager::PurchasedProductIdsString() {
  return PlayerPrefs::GetString(kPurchasedProductsKey, "");
}

void IAPManager::AddPurchasedProductID(const std::string& productId) {
  std::string text = PurchasedProductIdsString();
  if (!text.empty()) text += "\t";
  // Does not flush and does not look for duplicates; RecordEntitlement checks first, and
  // AddTransactionID flushes afterwards.
  PlayerPrefs::SetString(kPurchasedProductsKey, text + productId);
}

void IAPManager::AddTransactionID(const std::string& transactionID) {
  // The new id goes in front with its separator: adding "T2" to "T1#/#" gives "T2#/#T1#/#".
  PlayerPrefs::SetString(kTransactionIDsKey, transactionID + kTransactionSeparator +
                                                 PlayerPrefs::GetString(kTransactionIDsKey, ""));
  // Removed in the same flush that saves the id, so the file moves in one step from "being
  // delivered" to "delivered".
  PlayerPrefs::DeleteKey(kDeliveryKey);
  PlayerPrefs::Flush();
}

bool IAPManager::IsAlreadyPurchased(const std::string& transactionID) {
  return IsTransactionIDAlreadyUsed(transactionID);
}

bool IAPManager::IsTransactionIDAlreadyUsed(const std::string& transactionID) {
  // An empty id identifies no transaction, so it never counts as a repeat.
  if (transactionID.empty()) return false;
  for (const std::string& id :
       Split(PlayerPrefs::GetString(kTransactionIDsKey, ""), kTransactionSeparator)) {
    // Compares whole ids, not substrings: a recorded "T12" does not make "T1" a repeat.
    if (id == transactionID) return true;
  }
  return false;
}

}  // namespace Orvex
