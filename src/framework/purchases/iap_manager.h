#pragma once
// Orvex::IAPManager: the app's one gateway to the platform store (platform::Store). It builds the
// catalogue from the "iaps" of the framework settings, initialises the store with it, starts
// purchases and reports every outcome three ways: to the caller's callback, to a per-product
// callback, and on the message bus ("IAPManager.PurchaseSuccess" / "IAPManager.PurchaseFail").
//
// Exactly once: a purchase the store reports is given to the player by the game's
// PurchaseFulfilment (coins saved in the progress record), its entitlement and transaction id are
// written to the preferences file, and only then is it confirmed to the store. A run that stops
// anywhere in between gets the purchase again from the store at the next start, and the recorded
// transaction id (or, for a run stopped inside the delivery itself, the fulfilment's own check)
// keeps it from being given twice. The same transaction delivered again is never given again.
//
// Data of the outcome (a MessageData):
//   success                 {"sku", "transaction_id", "price" (double), "currency", "restored"
//   (bool)} failure from the store  {"sku", "store_sku", "failure_reason": the reason's name}
//   failure before it       {"sku", "failure_reason": what went wrong}
// Callbacks run on the main thread from the delivery routine (every 0.5 s of real time); bus
// messages are posted on the main thread when the outcome arrives.
//
// Preferences file (Pellow::PlayerPrefs):
//   "crossword_purchased_products"  bought non-consumable ids joined by tabs, oldest first
//   "StoredTransationIDs"           delivered transaction ids, each followed by "#/#", newest first
//   "IAPManager.DeliveryInProgress" "<transaction>\t<sku>\t<fulfilment note>" while a delivery runs

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/message_manager.h"
#include "framework/core/orvex_settings.h"
#include "framework/purchases/iap.h"
#include "platform/component.h"
#include "platform/store.h"

namespace Orvex {

enum class PurchaseResult : int { Success = 0, Failed = 1 };

using PurchaseCallback = std::function<void(PurchaseResult result, const MessageData& data)>;
using RestoreCallback = std::function<void(bool ok, const std::vector<std::string>& restored)>;

// What the game gives for a product. Main thread.
class PurchaseFulfilment {
 public:
  virtual ~PurchaseFulfilment() = default;
  // A note kept in the preferences file while the delivery runs (the balance before it, say).
  virtual std::string Prepare(const IAP& product) = 0;
  // Gives the product and saves it; false when it could not be saved (then nothing is given).
  virtual bool Deliver(const IAP& product) = 0;
  // After a run that stopped inside a delivery: whether its Deliver had landed.
  virtual bool Delivered(const IAP& product, const std::string& note) = 0;
};

class IAPManager : public platform::Component {
 public:
  static constexpr const char* PurchaseSuccessMessageID = "IAPManager.PurchaseSuccess";
  static constexpr const char* PurchaseFailMessageID = "IAPManager.PurchaseFail";
  static constexpr const char* kPurchasedProductsKey = "crossword_purchased_products";
  static constexpr const char* kTransactionIDsKey = "StoredTransationIDs";
  static constexpr const char* kDeliveryKey = "IAPManager.DeliveryInProgress";
  static constexpr float kDeliveryInterval = 0.5f;  // real seconds between deliveries

  static IAPManager* Instance();
  // The game's fulfilment, shared by every manager of the run (null: products give nothing).
  static void SetFulfilment(std::shared_ptr<PurchaseFulfilment> fulfilment);

  OrvexSettings settings;  // taken from OrvexSettings::Instance() at start unless hasSettings
  bool hasSettings = false;

  std::vector<IAP>& IAPS() { return settings.iaps; }
  IAP* GetIAP(const std::string& sku);
  bool IsInitialized() const { return initialized_; }
  void InitializePurchasing();

  // Refused with the warning "Purchase in progress, please wait" while a purchase with a callback
  // waits for its delivery or any purchase waits for the store.
  void BuyProduct(const std::string& productId, PurchaseCallback callback);
  void BuyProduct(const std::string& productId);
  void RegisterCallback(const std::string& productId, PurchaseCallback callback);
  void RegisterCallback(const PurchaseCallback& callback);
  // Asks the store to deliver every owned non-consumable again; done hears the restored ids.
  void RestorePurchases(RestoreCallback done = {});
  // The store can restore (the restore button shows only then).
  bool RestoreSupported() const;

  static bool IsProductPurchased(const std::string& productId);
  static std::vector<std::string> PurchasedProductIds();
  static std::string PurchasedProductIdsString();
  static void AddPurchasedProductID(const std::string& productId);
  // Records the id and flushes the preferences file (the delivery mark goes in the same write).
  static void AddTransactionID(const std::string& transactionID);
  // Whether exactly this id was recorded.
  static bool IsAlreadyPurchased(const std::string& transactionID);
  static bool IsTransactionIDAlreadyUsed(const std::string& transactionID);

  bool RemoveIAP(const std::string& sku);
  void MoveUpIAP(const std::string& sku);

  bool purchaseInProgress() const {
    return !purchaseInFlight_.empty() || currentPurchaseCallback.has_value();
  }
  size_t pendingDeliveries() const { return pendingCallbacksQueue.size(); }

  // The store's answers, on the main thread (the store listener crosses over to it).
  void OnInitialized(std::vector<platform::StoreProduct> products);
  void OnInitializeFailed(const std::string& reason);
  void ProcessPurchase(const platform::StorePurchase& purchase);
  void OnPurchaseFailed(const platform::StoreProduct& product,
                        platform::PurchaseFailureReason reason);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  const platform::StoreProduct* StoreProductOf(const std::string& id) const;
  void RecordEntitlement(const IAP& product, const char* bySaleLog);
  void RecoverInterruptedDelivery();
  void FinishRestore(bool ok);
  void EndProcess(const std::string& productId, PurchaseResult result, MessageData data);
  void StartDeliveries();
  platform::Sequence DeliveryRoutine();

  std::optional<PurchaseCallback> currentPurchaseCallback;
  std::string currentPurchaseProduct;  // whose outcome currentPurchaseCallback waits for
  std::map<std::string, PurchaseCallback> callbacks;
  std::deque<std::function<bool()>> pendingCallbacksQueue;

  std::shared_ptr<platform::StoreListener> listener_;
  platform::Store* store_ = nullptr;  // set by InitializePurchasing
  std::vector<platform::StoreProduct> storeProducts_;
  bool initialized_ = false;
  bool deliveriesRunning_ = false;
  std::string purchaseInFlight_;  // the product the store is asked about; empty when none
  std::optional<RestoreCallback> restoreCallback_;
  std::vector<std::string> restored_;
};

}  // namespace Orvex
