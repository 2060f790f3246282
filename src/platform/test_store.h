#pragma once
// The desktop's store: sells the products it is initialised with for play money, as a phone's
// store would for real money.
//
// - A purchase shows the store's own confirmation sheet over the game (title, description, price,
//   Buy and Cancel). Cancel reports UserCancelled; Buy takes the payment.
// - Every answer comes from a worker thread after answerDelay seconds, like a store package's (the
//   process's one answer thread, DelayedTaskThread::Shared(), in the order the answers are due).
//   Answers not yet given when the store is destroyed are dropped; a paid purchase among them is
//   delivered again at the next Initialize, as its receipt is still unconfirmed.
// - Each payment gets a new transaction id ("TS.<n>.<random>"); SetNextTransactionID makes the next
//   one report a chosen id, to try re-delivered or colliding transactions.
// - The store's receipts are its own file, "test-store.json" in the data folder, so a restore
//   works after every other file of the folder is gone. A paid purchase is kept as pending until
//   it is confirmed and is delivered again at every Initialize until then.
// - SetFailure makes every later purchase fail with that reason after the sheet's Buy.
//
// Receipts file:
//   {"nextTransaction": 3, "receipts": [{"transaction": "TS.1.9f2c...", "product": "coins_1",
//     "type": 0, "confirmed": true}, ...]}
// A file that cannot be read as that is reported by loadError() and left untouched (the store
// then sells nothing), never overwritten.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/delayed_task_thread.h"
#include "platform/fwd.h"
#include "platform/object.h"
#include "platform/store.h"

namespace platform {

class TestStore : public Store, public std::enable_shared_from_this<TestStore> {
 public:
  static constexpr const char* kFileName = "test-store.json";
  // The store's product pages, as the store's console would hold them.
  struct Page {
    std::string id;
    std::string title;  // the store adds the app's name in parentheses, as stores do
    std::string description;
    std::string priceString;
    double price = 0;
    std::string currency = "EUR";
    // The game's text keys of the page's words: its sheet shows them in the player's language
    // (the title without the app's name); the texts reported to the game stay the page's own.
    std::string titleKey, descriptionKey;
  };
  struct Receipt {
    std::string transaction;
    std::string product;
    StoreProductType type = StoreProductType::Consumable;
    bool confirmed = false;
  };
  enum class SheetAnswer { Player, Buy, Cancel };  // Player: wait for a tap on the sheet

  TestStore();
  ~TestStore() override;

  // The product pages; a product without a page is not available to purchase.
  void SetPages(std::vector<Page> pages);
  void SetFailure(std::optional<PurchaseFailureReason> reason);
  void SetNextTransactionID(std::string transactionID);
  void SetAnswerDelay(double seconds);
  // Answers the sheet at once, as a player would have (tools and tests without a pointer).
  void SetSheetAnswer(SheetAnswer answer);

  // The sheet waiting for the player, or null.
  GameObject* sheet() const { return sheet_.get(); }
  // The player's tap on the sheet's Buy (true) or Cancel (false).
  void AnswerSheet(bool buy);

  std::vector<Receipt> receipts() const;
  // Why test-store.json could not be read (empty when it was sound or missing).
  const std::string& loadError() const { return loadError_; }
  static std::filesystem::path FilePath();

  void Initialize(std::vector<ProductDefinition> products,
                  std::shared_ptr<StoreListener> listener) override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const std::string& transactionID) override;
  bool SupportsRestore() const override { return true; }
  void RestoreTransactions(std::function<void(bool ok, int restored)> done) override;

 private:
  struct Pending {
    StoreProduct product;
  };
  const StoreProduct* Find(const std::string& productId) const;
  void ShowSheet(const StoreProduct& product);
  void CloseSheet();
  void Settle(const StoreProduct& product, bool buy);
  bool LoadReceipts();
  bool SaveReceipts();
  std::string NewTransactionID();
  // Runs work on a worker thread after the answer delay.
  void Answer(std::function<void()> work);

  std::vector<Page> pages_;
  std::vector<StoreProduct> products_;
  std::shared_ptr<StoreListener> listener_;
  std::optional<PurchaseFailureReason> failure_;
  std::string nextTransactionID_;
  double answerDelay_ = 0.4;
  SheetAnswer sheetAnswer_ = SheetAnswer::Player;
  std::optional<Pending> pending_;  // the purchase on the sheet or on its way
  Ref<GameObject> sheet_;
  std::vector<Receipt> receipts_;
  int nextTransaction_ = 1;
  std::filesystem::path file_;
  std::string loadError_;
  mutable std::mutex receiptsLock_;  // receipts_ and the file: a listener may confirm off-thread
  DelayedTaskThread& answers_;       // the thread the answers come from
  const DelayedTaskThread::Owner answersOwner_;
};

}  // namespace platform
