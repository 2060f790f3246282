// sugarfall-cli store list|buy|restore: the real purchase manager on the desktop test store of a
// data folder, headless. Prints one JSON object on stdout; messages go to stderr.
//   list                                    the catalogue
//   buy SKU [--transaction ID] [--fail REASON]   one purchase, answered Buy on the store's sheet
//   restore                                 restores what the store's receipts hold
// Exit status: 0 done as asked (a purchase asked to fail included), 1 bad arguments, 2 an unknown
// product or a broken data file, 3 the store refused a purchase that was not asked to fail.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/framework_managers.h"
#include "command.h"
#include "framework/ads/no_ads.h"
#include "framework/purchases/iap_manager.h"
#include "platform/atomic_file.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/test_store.h"
#include "progress/game_data.h"
#include "progress/progress_keys.h"
#include "progress/progress_record.h"

namespace {

constexpr const char* kUsage =
    "list|buy SKU|restore [--data-dir DIR]  buy from the desktop test store\n"
    "  list                         the catalogue\n"
    "  buy SKU [--transaction ID] [--fail REASON]  one purchase, answered Buy on the sheet\n"
    "  restore                      what the test store's receipts hold\n"
    "  --data-dir DIR     the data folder (default: the player's own)\n"
    "  --transaction ID   the test store reports this transaction id\n"
    "  --fail REASON      the store fails the purchase with REASON: PurchasingUnavailable,\n"
    "                     ExistingPurchasePending, ProductUnavailable, SignatureInvalid,\n"
    "                     UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown\n";

// The optionals tell an option that was not given from one that was. An empty dataDir selects the
// platform's own data folder in Run.
struct Options {
  std::string action;
  std::string sku;
  std::filesystem::path dataDir;
  std::optional<std::string> transaction;
  std::optional<platform::PurchaseFailureReason> failure;
};

int Usage(const std::string& error) {
  return cli::UsageError("store", error);
}

// Empty when the arguments are sound; else the error. The shared parser has checked the options.
std::string Parse(const cli::Arguments& args, Options& options) {
  const std::vector<std::string> positional = args.Words();
  if (args.Has("--data-dir")) options.dataDir = args.Value("--data-dir");
  if (args.Has("--transaction")) options.transaction = args.Value("--transaction");
  if (args.Has("--fail")) {
    const std::string text = args.Value("--fail");
    platform::PurchaseFailureReason reason;
    // reason starts uninitialised and is copied to the options only after the parser has accepted
    // the text.
    if (!platform::ParseFailureReason(text, reason)) {
      return "--fail needs a store failure reason, not \"" + text + "\"";
    }
    options.failure = reason;
  }
  if (positional.empty()) return "list, buy or restore is needed";
  options.action = positional[0];
  if (options.action != "list" && options.action != "buy" && options.action != "restore") {
    return "unknown subcommand \"" + options.action + "\"";
  }
  // The count includes the subcommand itself: "buy SKU" is two words, "list" and "restore" are
  // one.
  const size_t wanted = options.action == "buy" ? 2 : 1;
  if (positional.size() != wanted) {
    return options.action == "buy" ? "buy needs exactly one SKU"
                                   : options.action + " takes no further arguments";
  }
  if (options.action == "buy") options.sku = positional[1];
  // Refused rather than ignored, so a misplaced option cannot look as if it had taken effect on a
  // list or a restore.
  if (options.action != "buy" && (options.transaction || options.failure)) {
    return "--transaction and --fail belong to buy";
  }
  return "";
}

// Frames until the condition holds, letting the store's threads answer; false after 10 s.
bool Pump(platform::HeadlessApp& app, const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the clock, so one that already holds costs no frame, and an
  // answer that arrives in the last step still counts even if the deadline has passed.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    app.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Consumible leaves the switch and shares the final return, which also covers a value outside the
// enumeration. With no default label, compilers can warn when a new enumerator is not handled.
const char* TypeName(Orvex::PurchaseType type) {
  switch (type) {
    case Orvex::PurchaseType::Nonconsumible:
      return "Nonconsumible";
    case Orvex::PurchaseType::Subscription:
      return "Subscription";
    case Orvex::PurchaseType::Consumible:
      break;
  }
  return "Consumible";
}

// The pointer form of any_cast yields null instead of throwing, so a missing key and a value of
// another type both give an empty string. The stored type must be exactly std::string; a const
// char* in the message would read as empty.
std::string TextOf(const Orvex::MessageData& data, const std::string& key) {
  const auto it = data.find(key);
  const std::string* text = it == data.end() ? nullptr : std::any_cast<std::string>(&it->second);
  return text ? *text : "";
}

// Reports the message twice, as text on stderr and as an "error" object on stdout, so a caller
// reading JSON gets an object on failure too. It returns the status it was given, which lets Run
// leave with a single return statement.
int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "store: %s\n", message.c_str());
  std::printf("%s\n", nlohmann::json({{"error", message}}).dump().c_str());
  return status;
}

int Run(const Options& options) {
  const std::filesystem::path folder =
      options.dataDir.empty() ? platform::Paths::PersistentDataPath() : options.dataDir;
  // A damaged record is the player's to mend: the tool does not rewrite it.
  const auto record = folder / ProgressKeys::game_data;
  // With an error code, exists() returns false instead of throwing when the path cannot be
  // examined, and the run then goes on as if there were no record.
  std::error_code missing;
  if (std::filesystem::exists(record, missing)) {
    auto bytes = platform::ReadFile(record);
    // A record that exists but cannot be read counts as damaged too. The check comes before the
    // app and GameData are created, so nothing has been able to load or save over the file yet.
    if (!bytes || ReadProgressRecord(*bytes, ProgressRecord::Initial()).damaged()) {
      return Fail(2, record.string() + " is damaged; `sugarfall-cli progress` tells what is wrong");
    }
  }
  platform::Log::SetEchoLevel(platform::LogLevel::Warning);
  platform::HeadlessApp app(1, folder);
  auto store = std::make_shared<platform::TestStore>();
  store->SetAnswerDelay(0.02);
  // A cancelled purchase is played through the sheet's own Cancel answer, while other reasons go
  // to SetFailure below. Comparing an empty optional with a value gives false, so without --fail
  // the sheet answers Buy.
  const bool cancel = options.failure == platform::PurchaseFailureReason::UserCancelled;
  store->SetSheetAnswer(cancel ? platform::TestStore::SheetAnswer::Cancel
                               : platform::TestStore::SheetAnswer::Buy);
  // Made the current store before the managers are created and the first frame runs, so they start
  // with the test store in place.
  platform::Store::SetCurrent(store);
  platform::GameObject::Create("GameData")->AddComponent<GameData>();
  EnsureFrameworkManagers();
  // Set only after the managers exist, and left out for a cancel, which the sheet already
  // produces.
  if (!cancel && options.failure) store->SetFailure(options.failure);
  if (options.transaction) store->SetNextTransactionID(*options.transaction);
  app.Step();
  Orvex::IAPManager* manager = Orvex::IAPManager::Instance();
  if (!manager) return Fail(2, "the purchase module is switched off in the framework settings");
  // Waits for either outcome: a ready manager or a store that could not load. Without the second
  // condition a broken catalogue would use up the full ten seconds and be reported as a missing
  // answer instead of with its own message.
  if (!Pump(app, [&] { return manager->IsInitialized() || !store->loadError().empty(); })) {
    return Fail(2, "the test store did not answer");
  }
  if (!store->loadError().empty()) return Fail(2, store->loadError());

  nlohmann::json out;
  int status = 0;
  if (options.action == "list") {
    out["products"] = nlohmann::json::array();
    for (const Orvex::IAP& iap : manager->IAPS()) {
      out["products"].push_back({{"sku", iap.sku},
                                 {"type", TypeName(iap.type)},
                                 {"title", iap.localizedTitle()},
                                 {"price", iap.localizedPriceString()},
                                 {"amount", iap.amount},
                                 {"purchasable", iap.isPurchasable()},
                                 {"purchased", Orvex::IAPManager::IsProductPurchased(iap.sku)}});
    }
  } else if (options.action == "buy") {
    // Looked up before buying, so a mistyped SKU ends with status 2 and is not confused with a
    // purchase the store refused, which is 3.
    if (!manager->GetIAP(options.sku)) {
      return Fail(2, "there is no product \"" + options.sku + "\" in the catalogue");
    }
    // Stays empty until the callback runs. The pair keeps the message data as well, because the
    // transaction id or failure reason is read from it after the wait.
    std::optional<std::pair<Orvex::PurchaseResult, Orvex::MessageData>> outcome;
    manager->BuyProduct(options.sku,
                        [&](Orvex::PurchaseResult result, const Orvex::MessageData& data) {
                          outcome.emplace(result, data);
                        });
    if (!Pump(app, [&] { return outcome.has_value(); })) return Fail(2, "no answer from the store");
    const bool success = outcome->first == Orvex::PurchaseResult::Success;
    out["sku"] = options.sku;
    out["result"] = success ? "Success" : "Failed";
    if (success) {
      out["transaction"] = TextOf(outcome->second, "transaction_id");
    } else {
      out["failure_reason"] = TextOf(outcome->second, "failure_reason");
    }
    out["coins"] = GameData::instance()->playerCoin;
    out["adsOff"] = Orvex::NoAds::IsPurchased();
    // A failure counts as an error only when none was requested: "buy SKU --fail PaymentDeclined"
    // prints "Failed" and exits 0, while the same result without --fail exits 3.
    if (!success && !options.failure) status = 3;
  } else {
    // The callback's flag and its list of restored products are both printed. A false flag changes
    // the exit status to 2 but still gives the full JSON object, unlike the failures that leave
    // through Fail.
    std::optional<std::pair<bool, std::vector<std::string>>> outcome;
    manager->RestorePurchases(
        [&](bool ok, const std::vector<std::string>& restored) { outcome.emplace(ok, restored); });
    if (!Pump(app, [&] { return outcome.has_value(); })) return Fail(2, "no answer from the store");
    out["ok"] = outcome->first;
    out["restored"] = outcome->second;
    out["adsOff"] = Orvex::NoAds::IsPurchased();
    if (!outcome->first) status = 2;
  }
  std::printf("%s\n", out.dump(2).c_str());
  // The app quits while the store is still current, and only then is the global reference to it
  // dropped.
  app.app().Quit();
  platform::Store::SetCurrent(nullptr);
  return status;
}

int RunStore(const cli::Arguments& arguments) {
  Options options;
  // An empty string from Parse means the arguments are sound, so Run can rely on a known action
  // and, for buy, on exactly one SKU.
  if (const std::string error = Parse(arguments, options); !error.empty()) return Usage(error);
  return Run(options);
}

// Constructing this namespace-scope object hands the command to the command line tool. The kWords
// entry admits plain words, which Parse reads through Words().
cli::CommandRegistration registration("store", kUsage,
                                      {{"--data-dir", cli::Takes::Value},
                                       {"--transaction", cli::Takes::Value},
                                       {"--fail", cli::Takes::Value},
                                       {cli::kWords, cli::Takes::RepeatedValue}},
                                      RunStore);

}  // namespace
