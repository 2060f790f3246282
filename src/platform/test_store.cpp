/*
 * Sells products against a JSON receipts file on disk. Initialize loads the file, matches products
 * to pages and delivers unconfirmed purchases again; it has to run first, as it sets the listener,
 * the file path and the products. InitiatePurchase puts one purchase on a sheet, AnswerSheet takes
 * it off, and Settle saves a receipt before the listener hears of the payment. Calls to the
 * listener go through Answer and run on the delayed thread, so they work on copies, while
 * receipts_ is shared between threads under receiptsLock_.
 */
#include "platform/test_store.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/atomic_file.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/system_sheet.h"
#include "platform/ui.h"
#include "platform/ui_texts.h"

namespace platform {
namespace {

// [SECTION] The confirmation sheet: the store's own look, not the game's.

const Color kSheetText = Color::FromHex("#202124");
const Color kSheetGrey = Color::FromHex("#5f6368");
const Color kSheetBlue = Color::FromHex("#1a73e8");

GameObject* SheetRect(GameObject* parent, const char* name, Vec2 position, Vec2 size,
                      Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<RectTransform>()->Anchor(anchor, anchor, position, size, anchor);
  return object;
}

Text* SheetLabel(GameObject* parent, const char* name, const std::string& text, float size,
                 Vec2 position, Vec2 box, Color color, bool bold) {
  auto* label = SheetRect(parent, name, position, box)->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->bold = bold;
  return label;
}

GameObject* SheetButton(GameObject* parent, const char* name, const std::string& key,
                        const char* english, Vec2 position, Color fill, Color lettering,
                        std::function<void()> action) {
  GameObject* object = SheetRect(parent, name, position, {620, 92});
  object->AddComponent<Image>()->color = fill;
  object->AddComponent<Button>()->AddListener(std::move(action));
  ShowText(*SheetLabel(object, "Label", "", 34, {0, 0}, {600, 80}, lettering, true), key, english);
  return object;
}

// Pads to eight digits, so 0x2a gives "0000002a"; the ninth char is the terminator.
std::string HexOf(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

}  // namespace

// The thread is shared by the process; the owner marks this store's answers, so the destructor can
// cancel them. That matters because some of them hold a raw this.
TestStore::TestStore()
    : answers_(DelayedTaskThread::Shared()), answersOwner_(answers_.NewOwner()) {}

TestStore::~TestStore() {
  // Answers still on their way die with the store: none may reach it (or its listener) after.
  answers_.Cancel(answersOwner_);
}

std::filesystem::path TestStore::FilePath() {
  return Paths::PersistentDataPath() / kFileName;
}

// Initialize reads the pages to decide what can be bought, so set them before it; a later change
// reaches only the sheet's text keys.
void TestStore::SetPages(std::vector<Page> pages) {
  pages_ = std::move(pages);
}

// Looked at when the sheet is answered, so it also applies to a sheet already open. An empty
// reason lets purchases succeed again.
void TestStore::SetFailure(std::optional<PurchaseFailureReason> reason) {
  failure_ = reason;
}

void TestStore::SetNextTransactionID(std::string transactionID) {
  nextTransactionID_ = std::move(transactionID);
}

void TestStore::SetAnswerDelay(double seconds) {
  answerDelay_ = seconds;
}

// Read just after a sheet is shown; changing it does not answer a sheet that is already open.
void TestStore::SetSheetAnswer(SheetAnswer answer) {
  sheetAnswer_ = answer;
}

// Returns a copy, so callers can walk it without the lock. Do not call it with receiptsLock_ held:
// the mutex is not recursive.
std::vector<TestStore::Receipt> TestStore::receipts() const {
  std::lock_guard guard(receiptsLock_);
  return receipts_;
}

// The pointer leads into products_ and dies when Initialize refills that list.
const StoreProduct* TestStore::Find(const std::string& productId) const {
  for (const StoreProduct& product : products_) {
    if (product.definition.id == productId) return &product;
  }
  return nullptr;
}

// The work runs later on another thread: capture copies, and the listener as a shared_ptr, so that
// a new Initialize cannot take it away meanwhile.
void TestStore::Answer(std::function<void()> work) {
  answers_.Post(answersOwner_, answerDelay_, std::move(work));
}

// [SECTION] Initialisation and the receipts file.

bool TestStore::LoadReceipts() {
  std::lock_guard guard(receiptsLock_);
  receipts_.clear();
  nextTransaction_ = 1;
  loadError_.clear();
  const FileRead text = ReadDataFile(file_);
  // No file is a normal first start: no receipts, and ids count from 1.
  if (text.missing()) return true;
  // One bad entry drops the receipts read before it too: the list is loaded whole or not at all.
  auto fail = [&](const std::string& what) {
    loadError_ = file_.string() + ": " + what;
    receipts_.clear();
    return false;
  };
  if (!text.read()) return fail("cannot be read");
  const nlohmann::json root =
      nlohmann::json::parse(text.bytes, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
  const auto next = root.find("nextTransaction");
  // Checked as 64 bits before it is narrowed to int, so 3000000000 is refused instead of wrapping.
  if (next == root.end() || !next->is_number_integer() || next->get<int64_t>() < 1 ||
      next->get<int64_t>() > INT32_MAX) {
    return fail("\"nextTransaction\" must be a whole number from 1");
  }
  nextTransaction_ = next->get<int>();
  const auto list = root.find("receipts");
  if (list == root.end() || !list->is_array()) return fail("\"receipts\" must be a list");
  for (const auto& entry : *list) {
    if (!entry.is_object()) return fail("a receipt is not an object");
    const auto transaction = entry.find("transaction");
    const auto product = entry.find("product");
    const auto type = entry.find("type");
    const auto confirmed = entry.find("confirmed");
    // The order matters: each field is found and its type checked before get, which throws on a
    // wrong type.
    if (transaction == entry.end() || !transaction->is_string() || product == entry.end() ||
        !product->is_string() || type == entry.end() || !type->is_number_integer() ||
        type->get<int>() < 0 || type->get<int>() > 2 || confirmed == entry.end() ||
        !confirmed->is_boolean()) {
      return fail(
          "a receipt needs \"transaction\", \"product\", \"type\" (0 to 2) and "
          "\"confirmed\"");
    }
    receipts_.push_back({transaction->get<std::string>(), product->get<std::string>(),
                         static_cast<StoreProductType>(type->get<int>()), confirmed->get<bool>()});
  }
  return true;
}

// Callers hold receiptsLock_.
bool TestStore::SaveReceipts() {
  nlohmann::json list = nlohmann::json::array();
  for (const Receipt& receipt : receipts_) {
    // The type is saved as the enum's number, so renumbering StoreProductType would change the
    // meaning of existing files.
    list.push_back({{"transaction", receipt.transaction},
                    {"product", receipt.product},
                    {"type", static_cast<int>(receipt.type)},
                    {"confirmed", receipt.confirmed}});
  }
  const nlohmann::json root = {{"nextTransaction", nextTransaction_}, {"receipts", list}};
  // On false the caller must undo its change to receipts_, so that memory and file agree.
  return WriteFileAtomically(file_, root.dump(2) + "\n");
}

void TestStore::Initialize(std::vector<ProductDefinition> products,
                           std::shared_ptr<StoreListener> listener) {
  listener_ = std::move(listener);
  pending_.reset();  // a new run: a sheet of an earlier one is gone with its app
  file_ = FilePath();
  products_.clear();
  auto store = listener_;
  // products_ is empty and pending_ is reset by now, so after a failed load each purchase is
  // answered ProductUnavailable and nothing is saved over the file.
  if (!LoadReceipts()) {
    Log::Error("test store: " + loadError_ + "; nothing can be bought until it is mended");
    Answer([store, reason = loadError_] { store->OnInitializeFailed(reason); });
    return;
  }
  for (ProductDefinition& definition : products) {
    StoreProduct product;
    product.definition = std::move(definition);
    // The Google Play id is used when the definition has one, otherwise the product's own id.
    const auto id = product.definition.storeIds.find(kGooglePlay);
    product.storeSpecificId =
        id != product.definition.storeIds.end() ? id->second : product.definition.id;
    // With two pages of one id the last wins, as it does in ShowSheet. A product with no page is
    // still listed, but not available.
    for (const Page& page : pages_) {
      if (page.id != product.definition.id) continue;
      product.availableToPurchase = true;
      product.metadata = {page.title, page.description, page.priceString, page.price,
                          page.currency};
    }
    products_.push_back(std::move(product));
  }
  // Paid but never confirmed: delivered again, as a store does at the next start.
  std::vector<StorePurchase> unconfirmed;
  // Consumables count here too. A receipt whose product is not in this run's list is skipped but
  // stays in the file.
  for (const Receipt& receipt : receipts()) {
    const StoreProduct* product = Find(receipt.product);
    if (!receipt.confirmed && product) unconfirmed.push_back({*product, receipt.transaction});
  }
  // One answer does both, so OnInitialized comes before any delivery. The lock is not held around
  // ProcessPurchase, so the listener may confirm from inside it.
  Answer([this, store, products = products_, unconfirmed] {
    store->OnInitialized(products);
    for (const StorePurchase& purchase : unconfirmed) {
      if (store->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
        ConfirmPendingPurchase(purchase.transactionID);
      }
    }
  });
}

// [SECTION] Purchases.

void TestStore::InitiatePurchase(const std::string& productId) {
  if (!listener_) {
    Log::Error("test store: a purchase of " + productId + " before Initialize");
    return;
  }
  auto store = listener_;
  const StoreProduct* product = Find(productId);
  // An id never given to Initialize is answered with a product holding just that id; a known
  // product without a page is answered with its own data.
  if (!product || !product->availableToPurchase) {
    StoreProduct unknown;
    unknown.definition.id = productId;
    unknown.storeSpecificId = productId;
    const StoreProduct answer = product ? *product : unknown;
    Answer([store, answer] {
      store->OnPurchaseFailed(answer, PurchaseFailureReason::ProductUnavailable);
    });
    return;
  }
  // One sheet at a time. AnswerSheet clears pending_, so the next purchase may begin while the
  // last one's answer is still waiting out its delay.
  if (pending_) {
    const StoreProduct answer = *product;
    Answer([store, answer] {
      store->OnPurchaseFailed(answer, PurchaseFailureReason::ExistingPurchasePending);
    });
    return;
  }
  // Set before the sheet is answered, because AnswerSheet does nothing without a pending purchase.
  pending_ = Pending{*product};
  ShowSheet(*product);
  if (sheetAnswer_ != SheetAnswer::Player) AnswerSheet(sheetAnswer_ == SheetAnswer::Buy);
}

// A second tap, or the back key after a tap, finds nothing pending, so a purchase is settled once.
void TestStore::AnswerSheet(bool buy) {
  if (!pending_) return;
  // Copied out, since the reset destroys the original.
  const StoreProduct product = pending_->product;
  pending_.reset();
  CloseSheet();
  Settle(product, buy);
}

// Called with receiptsLock_ held; the raised counter reaches the disk with the SaveReceipts that
// follows.
std::string TestStore::NewTransactionID() {
  std::string id;
  if (!nextTransactionID_.empty()) {
    id = std::move(nextTransactionID_);
    // A moved-from string may hold anything, so it is cleared to make the chosen id serve once.
    nextTransactionID_.clear();
    return id;
  }
  // The counter keeps ids apart within a receipts file; the random part across deleted files.
  // Not game state: the seeded random service is left alone.
  std::random_device entropy;
  // With the counter at 3 and random parts 9f2c01ab and 00000007 the id is
  // "TS.3.9f2c01ab00000007", and the counter goes on to 4.
  return "TS." + std::to_string(nextTransaction_++) + "." + HexOf(entropy()) + HexOf(entropy());
}

void TestStore::Settle(const StoreProduct& product, bool buy) {
  auto store = listener_;
  // A cancel is reported as UserCancelled even when a failure is set. failure_ is read only for a
  // buy, where this test has shown it holds a reason.
  if (!buy || failure_) {
    const PurchaseFailureReason reason = buy ? *failure_ : PurchaseFailureReason::UserCancelled;
    Answer([store, product, reason] { store->OnPurchaseFailed(product, reason); });
    return;
  }
  std::string transaction;
  {
    // Making the id, adding the receipt and saving share one lock, so a confirm on the answer
    // thread cannot write the file halfway through.
    std::lock_guard guard(receiptsLock_);
    transaction = NewTransactionID();
    bool known = false;
    for (const Receipt& receipt : receipts_) known = known || receipt.transaction == transaction;
    // A transaction the store already holds is delivered again, not charged again.
    if (!known) {
      receipts_.push_back({transaction, product.definition.id, product.definition.type, false});
    }
    // Saved before the answer is posted: if the app dies in between, the unconfirmed receipt
    // brings the purchase back.
    if (!SaveReceipts()) {
      // Takes back only what this call added; a receipt known from before stays.
      if (!known) receipts_.pop_back();
      Answer(
          [store, product] { store->OnPurchaseFailed(product, PurchaseFailureReason::Unknown); });
      return;
    }
  }
  Answer([this, store, purchase = StorePurchase{product, transaction}] {
    if (store->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
      ConfirmPendingPurchase(purchase.transactionID);
    }
  });
}

// Runs on the caller's thread or on the answer thread. An unknown or already confirmed id changes
// nothing and writes no file.
void TestStore::ConfirmPendingPurchase(const std::string& transactionID) {
  std::lock_guard guard(receiptsLock_);
  for (Receipt& receipt : receipts_) {
    if (receipt.transaction != transactionID || receipt.confirmed) continue;
    receipt.confirmed = true;
    if (!SaveReceipts()) {
      receipt.confirmed = false;  // delivered again at the next start
    }
    return;
  }
}

void TestStore::RestoreTransactions(std::function<void(bool ok, int restored)> done) {
  auto store = listener_;
  // Without a listener done runs at once on the caller's thread, not through Answer.
  if (!store) {
    if (done) done(false, 0);
    return;
  }
  std::vector<StorePurchase> owned;
  for (const Receipt& receipt : receipts()) {
    if (receipt.type == StoreProductType::Consumable) continue;
    const StoreProduct* product = Find(receipt.product);
    if (!product) continue;
    // Two receipts for one product count as one restore, carrying the first receipt's transaction.
    bool seen = false;
    for (const StorePurchase& purchase : owned) {
      seen = seen || purchase.product.definition.id == receipt.product;
    }
    if (!seen) owned.push_back({*product, receipt.transaction, /*restored=*/true});
  }
  // Taken here on the calling thread, as receiptsLock_ does not guard loadError_. After a failed
  // load done gets false and 0.
  const bool ok = loadError_.empty();
  Answer([this, store, owned, done = std::move(done), ok] {
    for (const StorePurchase& purchase : owned) {
      if (store->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
        ConfirmPendingPurchase(purchase.transactionID);
      }
    }
    // The count is of purchases delivered, whether the listener returned Complete or Pending.
    if (done) done(ok, static_cast<int>(owned.size()));
  });
}

void TestStore::ShowSheet(const StoreProduct& product) {
  CloseSheet();
  GameObject* root = GameObject::Create("TestStoreSheet");
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = 1000;  // over every screen of the game
  GameObject* dim = GameObject::Create("Dim", root);
  dim->AddComponent<RectTransform>()->Stretch();
  dim->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);  // takes every touch off the game
  GameObject* card = SheetRect(root, "Card", {0, 0}, {720, 560}, {0.5f, 0});
  card->AddComponent<Image>()->color = Color::FromHex("#ffffff");
  GameObject* handle = SheetRect(card, "Handle", {0, 250}, {80, 8});
  handle->AddComponent<Image>()->color = Color::FromHex("#dadce0");
  ShowText(*SheetLabel(card, "Store", "", 26, {0, 205}, {660, 40}, kSheetGrey, false),
           "store_sheet.title", "Sugarfall Test Store");
  // The text keys exist only on the page. If the pages were changed since Initialize there may be
  // none, and the product's own texts are used.
  const Page* page = nullptr;
  for (const Page& candidate : pages_) {
    if (candidate.id == product.definition.id) page = &candidate;
  }
  ShowTextOr(*SheetLabel(card, "Title", "", 36, {0, 150}, {660, 56}, kSheetText, true),
             page ? page->titleKey : "", product.metadata.localizedTitle);
  ShowTextOr(*SheetLabel(card, "Description", "", 26, {0, 100}, {660, 40}, kSheetGrey, false),
             page ? page->descriptionKey : "", product.metadata.localizedDescription);
  SheetLabel(card, "Price", product.metadata.localizedPriceString, 48, {0, 30}, {660, 70},
             kSheetText, true);
  // The sheet lives in the world and may outlast the store, so its callbacks hold it weakly. The
  // store must be owned by a shared_ptr, or the lock fails and the buttons do nothing.
  std::weak_ptr<TestStore> self = weak_from_this();
  // The back key cancels, as it does a phone store's sheet.
  root->AddComponent<SystemSheet>()->onBack = [self] {
    if (auto store = self.lock()) store->AnswerSheet(false);
  };
  SheetButton(card, "Buy", "store_sheet.buy", "Buy", {0, -70}, kSheetBlue, Color::White(), [self] {
    if (auto store = self.lock()) store->AnswerSheet(true);
  });
  SheetButton(card, "Cancel", "store_sheet.cancel", "Cancel", {0, -172}, Color::FromHex("#f1f3f4"),
              kSheetBlue, [self] {
                if (auto store = self.lock()) store->AnswerSheet(false);
              });
  ShowText(*SheetLabel(card, "Note", "", 22, {0, -245}, {660, 36}, kSheetGrey, false),
           "store_sheet.note", "Test purchase: no real money is charged");
  sheet_ = root;
}

// Does nothing when no sheet is up, so ShowSheet can call it first each time.
void TestStore::CloseSheet() {
  if (GameObject* sheet = sheet_.get()) GameObject::Destroy(sheet);
  sheet_.reset();
}

}  // namespace platform
