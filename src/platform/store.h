#pragma once
// The platform store: the one interface through which the game sells products for real money.
// Phones put their store packages behind it; the desktop has a test store that behaves like one
// (test_store.h).
//
// Threads: the store may call its listener on any thread, in the order the events happened; the
// listener crosses to the main thread itself. Every operation of Store is called on the main
// thread.
//
// A purchase, start to end:
//   InitiatePurchase(id) -> the store asks the player -> ProcessPurchase(purchase) or
//   OnPurchaseFailed(id, reason). A processed purchase stays pending on the store's side (and is
//   delivered again at the next Initialize) until ConfirmPendingPurchase(transactionID), so an app
//   that dies before it has recorded the purchase gets it again.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// The reasons store packages give for a failed purchase, by these names.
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
const char* ToString(PurchaseFailureReason reason);
// The reason of that name; false for any other text.
bool ParseFailureReason(const std::string& name, PurchaseFailureReason& reason);
const std::vector<PurchaseFailureReason>& AllFailureReasons();

// The store names that key the store-specific ids.
inline constexpr const char* kAppleAppStore = "AppleAppStore";
inline constexpr const char* kGooglePlay = "GooglePlay";
inline constexpr const char* kAmazonApps = "AmazonApps";

struct ProductDefinition {
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
  std::map<std::string, std::string> storeIds;  // store name -> that store's id
};

struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedDescription;
  std::string localizedPriceString;
  double localizedPrice = 0;
  std::string isoCurrencyCode;
};

struct StoreProduct {
  ProductDefinition definition;
  std::string storeSpecificId;
  bool availableToPurchase = false;
  ProductMetadata metadata;
};

struct StorePurchase {
  StoreProduct product;
  std::string transactionID;
  bool restored = false;  // delivered by a restore, not by a new purchase
};

enum class PurchaseProcessingResult { Complete, Pending };

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(std::vector<StoreProduct> products) = 0;
  virtual void OnInitializeFailed(std::string reason) = 0;
  // Complete confirms at once; Pending waits for ConfirmPendingPurchase.
  virtual PurchaseProcessingResult ProcessPurchase(StorePurchase purchase) = 0;
  virtual void OnPurchaseFailed(StoreProduct product, PurchaseFailureReason reason) = 0;
};

class Store {
 public:
  virtual ~Store() = default;

  // The store of this platform (the desktop test store unless one was set).
  static Store& Current();
  // Replaces the store in use; null goes back to the platform's own.
  static void SetCurrent(std::shared_ptr<Store> store);

  virtual void Initialize(std::vector<ProductDefinition> products,
                          std::shared_ptr<StoreListener> listener) = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const std::string& transactionID) = 0;
  virtual bool SupportsRestore() const = 0;
  // Delivers every owned non-consumable and subscription again through ProcessPurchase, then
  // calls done (ok, how many) through the listener's thread rules.
  virtual void RestoreTransactions(std::function<void(bool ok, int restored)> done) = 0;
};

}  // namespace platform
