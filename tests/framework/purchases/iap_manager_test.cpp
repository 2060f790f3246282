// The purchase manager on the desktop test store: catalogue, credit exactly once, exact
// transaction matching, every failure reason, restarts between purchase and confirmation, no-ads
// and restore.

#include "framework/purchases/iap_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/ads/no_ads.h"
#include "framework/storage/player_prefs.h"
#include "platform/atomic_file.h"
#include "progress/progress_record.h"
#include "support/purchase_fixture.h"

using Orvex::IAPManager;
using Orvex::PurchaseResult;
using Pellow::PlayerPrefs;
using platform::TestStore;
using purchase_test::BusRecorder;

namespace {

// Adds two views of what outlasts the process to the shared fixture: the coins in the record file
// and the store's own confirmed flag. Comparing them with the live balance shows whether a credit
// was only made in memory.
class IAPManagerTest : public purchase_test::PurchaseFixture {
 protected:
  // The coins the record file holds, read as the next run would.
  int SavedCoins() const {
    auto bytes = platform::ReadFile(app_->dataDir() / "cookie.dat");
    // A missing file gives -1, which no expected balance equals, so a test cannot mistake it for a
    // saved zero.
    return bytes ? ReadProgressRecord(*bytes, ProgressRecord::Initial()).record.playerCoin : -1;
  }
  // The first receipt with this id decides. An unknown id counts as not confirmed, so the method
  // can be polled while the store is still working.
  bool Confirmed(const std::string& transaction) const {
    for (const auto& receipt : store_->receipts()) {
      if (receipt.transaction == transaction) return receipt.confirmed;
    }
    return false;
  }
};

TEST_F(IAPManagerTest, CatalogueTakesTheStoresTexts) {
  const Orvex::IAP* iap = Manager()->GetIAP("gems_100");
  ASSERT_NE(iap, nullptr);
  EXPECT_EQ(iap->skuIOS, "gems_100") << "empty store ids become the sku";
  EXPECT_EQ(iap->skuAmazon, "gems_100");
  EXPECT_EQ(iap->localizedTitle(), "Test gems_100 ") << "cut before the store's \"(Sugarfall)\"";
  EXPECT_TRUE(iap->isPurchasable());
  EXPECT_EQ(Manager()->GetIAP("missing"), nullptr);
}

TEST_F(IAPManagerTest, APurchaseIsCreditedSavedAndConfirmedOnceWithNoShopOpen) {
  BusRecorder bus;
  const auto outcome = Buy("gems_100");
  EXPECT_EQ(outcome.result, PurchaseResult::Success);
  EXPECT_EQ(outcome.Text("sku"), "gems_100");
  const std::string transaction = outcome.Text("transaction_id");
  EXPECT_EQ(Coins(), kCoins + 100);
  EXPECT_EQ(SavedCoins(), kCoins + 100) << "saved before the store heard of it";
  EXPECT_TRUE(Confirmed(transaction));
  EXPECT_TRUE(IAPManager::IsTransactionIDAlreadyUsed(transaction));
  EXPECT_EQ(bus.successes, 1);
  // The condition never holds, so the app simply runs for the whole period. A second credit
  // arriving late would show in the balance checked next.
  Pump([] { return false; }, 0.05);
  EXPECT_EQ(Coins(), kCoins + 100);

  // Every later purchase has a transaction id of its own.
  const auto second = Buy("gems_100");
  EXPECT_NE(second.Text("transaction_id"), transaction);
  EXPECT_EQ(Coins(), kCoins + 200);
}

TEST_F(IAPManagerTest, TransactionIdsMatchExactly) {
  // The ids are kept in one string, each followed by "#/#". A plain substring search would find
  // "12" inside "123#/#" and refuse a purchase that was never delivered.
  IAPManager::AddTransactionID("123");
  EXPECT_FALSE(IAPManager::IsAlreadyPurchased("12"));
  EXPECT_FALSE(IAPManager::IsTransactionIDAlreadyUsed("12"));
  EXPECT_TRUE(IAPManager::IsAlreadyPurchased("123"));
  EXPECT_EQ(PlayerPrefs::GetString(IAPManager::kTransactionIDsKey, ""), "123#/#");
  // A purchase whose id is part of an earlier one is delivered.
  store_->SetNextTransactionID("12");
  EXPECT_EQ(Buy("gems_100").result, PurchaseResult::Success);
  EXPECT_EQ(Coins(), kCoins + 100);
  // The newest id is put in front. The restart test below relies on this order when it cuts off
  // the first id.
  EXPECT_EQ(PlayerPrefs::GetString(IAPManager::kTransactionIDsKey, ""), "12#/#123#/#");
}

TEST_F(IAPManagerTest, AReDeliveredTransactionIsNeverCreditedAgain) {
  BusRecorder bus;
  store_->SetNextTransactionID("T-1");
  ASSERT_EQ(Buy("gems_550").result, PurchaseResult::Success);
  // The same id is handed out a second time, so the store appears to deliver T-1 again. It must
  // end as a failure, with one receipt and 550 coins added rather than 1100.
  store_->SetNextTransactionID("T-1");
  const auto again = Buy("gems_550");
  EXPECT_EQ(again.result, PurchaseResult::Failed);
  EXPECT_EQ(again.Text("failure_reason"), "DuplicateTransaction");
  EXPECT_EQ(Coins(), kCoins + 550);
  EXPECT_EQ(store_->receipts().size(), 1u);
  EXPECT_EQ(bus.successes, 1);
  EXPECT_EQ(bus.failures, 1);
}

TEST_F(IAPManagerTest, EveryFailureReasonReachesTheCallerTheBusAndTheLog) {
  for (platform::PurchaseFailureReason reason : platform::AllFailureReasons()) {
    SCOPED_TRACE(platform::ToString(reason));
    // A new recorder for each reason starts its counts at zero, so exactly one failure is expected
    // in every pass.
    BusRecorder bus;
    platform::Log::Clear();
    // A cancel is produced by the answer on the purchase sheet, the other reasons by the store's
    // failure setting. Both branches set both values, because the settings of the previous pass
    // would otherwise carry over and decide this one.
    if (reason == platform::PurchaseFailureReason::UserCancelled) {
      store_->SetFailure(std::nullopt);
      store_->SetSheetAnswer(TestStore::SheetAnswer::Cancel);
    } else {
      store_->SetFailure(reason);
      store_->SetSheetAnswer(TestStore::SheetAnswer::Buy);
    }
    const auto outcome = Buy("gems_100");
    EXPECT_EQ(outcome.result, PurchaseResult::Failed);
    EXPECT_EQ(outcome.Text("failure_reason"), platform::ToString(reason));
    EXPECT_EQ(outcome.Text("store_sku"), "gems_100");
    EXPECT_EQ(bus.failures, 1);
    EXPECT_EQ(bus.lastReason, platform::ToString(reason));
    EXPECT_TRUE(platform::Log::Contains(std::string("PurchaseFailureReason: ") +
                                        platform::ToString(reason)));
    // A player's own cancel is logged, but not as an error.
    bool error = false;
    // Only error lines that name the failure reason count, so an unrelated error in the log does
    // not disturb the check.
    for (const platform::LogLine& line : platform::Log::Lines()) {
      error = error || (line.level == platform::LogLevel::Error &&
                        line.text.find("PurchaseFailureReason") != std::string::npos);
    }
    EXPECT_EQ(error, reason != platform::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(Coins(), kCoins);
    // Were the flag still up after a failure, the purchase of the next pass would be refused as
    // already in progress.
    EXPECT_FALSE(Manager()->purchaseInProgress());
  }
}

TEST_F(IAPManagerTest, ASecondPurchaseWhileOneIsOpenIsRefused) {
  // With the Player answer the sheet stays open until AnswerSheet is called, which keeps the first
  // purchase in progress while the others are tried.
  Restart(TestStore::SheetAnswer::Player);
  Manager()->BuyProduct("gems_100");
  ASSERT_NE(store_->sheet(), nullptr);
  platform::Log::Clear();
  Manager()->BuyProduct("gems_100");
  // The form with a callback is refused just like the one without.
  Manager()->BuyProduct("gems_550", [](PurchaseResult, const Orvex::MessageData&) {});
  EXPECT_TRUE(platform::Log::Contains("Purchase in progress, please wait"));
  store_->AnswerSheet(true);
  ASSERT_TRUE(Pump([] { return !Manager()->purchaseInProgress(); }));
  // Runs on after the first purchase has finished: had a refused one been queued, it would now add
  // a receipt and more coins.
  Pump([] { return false; }, 0.05);
  EXPECT_EQ(Coins(), kCoins + 100);
  EXPECT_EQ(store_->receipts().size(), 1u);
}

TEST_F(IAPManagerTest, ADeliveryNobodyWaitsForDoesNotHoldUpTheNextOne) {
  Manager()->BuyProduct("gems_100");  // no callback, no per-product callback
  ASSERT_TRUE(Pump([] { return !Manager()->purchaseInProgress(); }));
  int heard = 0;
  // This callback belongs to the product and is heard in addition to the one waiting inside Buy. A
  // delivery of gems_100 left at the head of the queue would keep it from being called.
  Manager()->RegisterCallback("gems_550", [&](PurchaseResult result, const Orvex::MessageData&) {
    if (result == PurchaseResult::Success) ++heard;
  });
  EXPECT_EQ(Buy("gems_550").result, PurchaseResult::Success);
  ASSERT_TRUE(Pump([&] { return heard == 1; }));
  EXPECT_EQ(Manager()->pendingDeliveries(), 0u);
}

TEST_F(IAPManagerTest, BuyingBeforeTheStoreAnsweredFailsAsNotInitialized) {
  // The ready manager is destroyed and a step is run before another is created. The new one is
  // asked to buy at once, with no step in between, so the store has not answered it yet.
  platform::GameObject::Destroy(platform::GameObject::Find("OrvexManagers"));
  app_->Step();
  auto* manager = platform::GameObject::Create("Other")->AddComponent<IAPManager>();
  BusRecorder bus;
  manager->BuyProduct("gems_100");
  EXPECT_TRUE(platform::Log::Contains("BuyProductID FAIL:2 (gems_100). Not initialized."));
  EXPECT_EQ(bus.failures, 1);
  EXPECT_EQ(bus.lastReason, "Not initialized");
  EXPECT_EQ(Coins(), kCoins);
}

// A run that stops somewhere between the store's answer and its confirmation: at the next start
// the store delivers again, and the purchase is confirmed and credited exactly once.
TEST_F(IAPManagerTest, ARestartBetweenPurchaseAndConfirmationCreditsOnce) {
  // The three stops differ in what reached the disk. At the first, neither the credit nor the used
  // id was saved; at the second, the credit was but the id was not; at the third, both were and
  // only the store's confirmation is absent. The first two also leave a delivery note behind.
  enum class StoppedAt { BeforeTheCreditWasSaved, AfterTheCreditWasSaved, BeforeTheConfirmation };
  for (StoppedAt stop : {StoppedAt::BeforeTheCreditWasSaved, StoppedAt::AfterTheCreditWasSaved,
                         StoppedAt::BeforeTheConfirmation}) {
    SCOPED_TRACE(static_cast<int>(stop));
    // The balance carries over from pass to pass, so each starts 100 higher than the last: kCoins,
    // kCoins + 100, kCoins + 200.
    const int before = Coins();
    const std::string transaction = "T-restart-" + std::to_string(static_cast<int>(stop));
    store_->SetNextTransactionID(transaction);
    ASSERT_EQ(Buy("gems_100").result, PurchaseResult::Success);
    // What the files would hold had the process been killed at that point.
    const std::string record = platform::ReadFile(app_->dataDir() / "test-store.json").value();
    nlohmann::json receipts = nlohmann::json::parse(record);
    // Only this pass's receipt is reopened; those of earlier passes stay confirmed and must not be
    // delivered again.
    for (auto& receipt : receipts["receipts"]) {
      if (receipt["transaction"] == transaction) receipt["confirmed"] = false;
    }
    ASSERT_TRUE(
        platform::WriteFileAtomically(app_->dataDir() / "test-store.json", receipts.dump()));
    if (stop != StoppedAt::BeforeTheConfirmation) {
      std::string ids = PlayerPrefs::GetString(IAPManager::kTransactionIDsKey, "");
      // Drops the newest id, which stands first, along with its three-character separator:
      // "T-restart-1#/#T-restart-0#/#" becomes "T-restart-0#/#".
      PlayerPrefs::SetString(IAPManager::kTransactionIDsKey, ids.substr(ids.find("#/#") + 3));
      // The note holds the transaction, the product and the balance before the credit, separated
      // by tabs. Comparing that balance with the saved one tells the two early stops apart: equal
      // means the coins are still owed, 100 more means they were already added.
      PlayerPrefs::SetString(IAPManager::kDeliveryKey,
                             transaction + "\tgems_100\t" + std::to_string(before));
      PlayerPrefs::Flush();
    }
    // Only the earliest stop puts the coins back. At the other two the record already holds before
    // + 100, and a second credit would show as before + 200.
    if (stop == StoppedAt::BeforeTheCreditWasSaved) GameData::instance()->SavePlayerCoin(before);

    Restart();
    ASSERT_TRUE(Pump([&] { return Confirmed(transaction); }));
    Pump([] { return false; }, 0.05);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(SavedCoins(), before + 100);
    EXPECT_TRUE(IAPManager::IsTransactionIDAlreadyUsed(transaction));
    // The note has to go once the delivery is settled, or a later start would take it for an
    // unfinished one.
    EXPECT_FALSE(PlayerPrefs::HasKey(IAPManager::kDeliveryKey));
  }
}

TEST_F(IAPManagerTest, NoAdsIsRecordedAndRestoredAfterTheProgressFilesAreDeleted) {
  EXPECT_EQ(Buy("noads").result, PurchaseResult::Success);
  EXPECT_TRUE(IAPManager::IsProductPurchased("noads"));
  EXPECT_TRUE(Orvex::NoAds::IsPurchased());
  EXPECT_EQ(IAPManager::PurchasedProductIdsString(), "noads");
  Restart();
  EXPECT_TRUE(IAPManager::IsProductPurchased("noads"));

  // Every file of the data folder but the store's own goes.
  for (const auto& entry : std::filesystem::directory_iterator(app_->dataDir())) {
    // The store's file stays, since its receipt is the only remaining trace of the purchase and
    // the restore has to work from it.
    if (entry.path().filename() != TestStore::kFileName) std::filesystem::remove_all(entry.path());
  }
  Restart();
  // Proves that the local record is really gone, and that a start alone does not bring back a
  // purchase the store has already confirmed.
  EXPECT_FALSE(IAPManager::IsProductPurchased("noads"));
  ASSERT_TRUE(Manager()->RestoreSupported());
  std::vector<std::string> restored;
  bool done = false;
  Manager()->RestorePurchases([&](bool ok, const std::vector<std::string>& ids) {
    // A restore that reports failure leaves done false, so the pump runs out and the assertion
    // fails instead of going on with an empty list.
    done = ok;
    restored = ids;
  });
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_EQ(restored, std::vector<std::string>{"noads"});
  EXPECT_TRUE(IAPManager::IsProductPurchased("noads"));
  EXPECT_TRUE(Orvex::NoAds::IsPurchased());
  // A second restore gives nothing twice.
  done = false;
  Manager()->RestorePurchases([&](bool ok, const std::vector<std::string>&) { done = ok; });
  ASSERT_TRUE(Pump([&] { return done; }));
  // The ids are joined into one string, so a product recorded twice would show up here as more
  // than "noads".
  EXPECT_EQ(IAPManager::PurchasedProductIdsString(), "noads");
}

TEST_F(IAPManagerTest, ABrokenReceiptsFileIsReportedAndLeftAlone) {
  const auto file = app_->dataDir() / TestStore::kFileName;
  // The text is valid JSON, but a number stands where the list of receipts belongs, so the shape
  // is at fault and not the syntax.
  ASSERT_TRUE(platform::WriteFileAtomically(file, "{\"receipts\": 7}"));
  // The store never becomes ready with this file, so the restart must not wait for it.
  Restart(TestStore::SheetAnswer::Buy, /*waitForStore=*/false);
  EXPECT_NE(store_->loadError().find("test-store.json"), std::string::npos);
  EXPECT_TRUE(Pump([] { return platform::Log::Contains("OnInitializeFailed"); }));
  EXPECT_FALSE(Manager()->IsInitialized());
  // The bytes are unchanged: the store did not replace a file it could not read with an empty one,
  // which would have lost the purchases in it.
  EXPECT_EQ(platform::ReadFile(file).value(), "{\"receipts\": 7}");
}

}  // namespace
