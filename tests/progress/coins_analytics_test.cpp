// Coins the player obtains and purchases reach the analytics log with their origin and price:
// a pack bought in the test store is one purchase event with the store's price and currency and
// one "Purchase" coin event; a restored option is no new purchase; a daily reward is a
// "DailyReward" coin event.

#include <gtest/gtest.h>

#include <filesystem>

#include "progress/daily_rewards.h"
#include "support/analytics_log.h"
#include "support/purchase_fixture.h"

using analytics_test::LoggedEvents;
using nlohmann::json;
using Orvex::PurchaseResult;

namespace {

class CoinsAnalyticsTest : public purchase_test::PurchaseFixture {
 protected:
  void ConfigureSettings() override {
    settings_.LoadAnalyticsModule = true;
    settings_.analyticsProviders = {Orvex::AnalyticsProviders::LocalFile};
    Orvex::AnalyticsSettings analytics;
    analytics.coinsAdded = true;
    analytics.IAP = true;
    settings_.analyticsSettings = analytics;
  }
  std::vector<json> Logged(const std::string& name) {
    app_->Step();  // the log is written once a frame
    return LoggedEvents(app_->dataDir() / "analytics.jsonl", name);
  }
};

TEST_F(CoinsAnalyticsTest, APackIsOnePurchaseAtTheStoresPriceAndItsGemsComeFromPurchase) {
  ASSERT_EQ(Buy("gems_550").result, PurchaseResult::Success);
  Pump([] { return false; }, 0.6);  // the queued delivery callbacks
  const auto purchases = Logged("IAP");
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0]["params"],
            json({{"bundleID", "gems_550"}, {"price", 1.0}, {"currency", "EUR"}}));
  const auto coins = Logged("Coins_Added");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["params"], json({{"origin", "Purchase"}, {"coins", 550}}));
}

TEST_F(CoinsAnalyticsTest, ARestoredOptionIsNoNewPurchase) {
  ASSERT_EQ(Buy("noads").result, PurchaseResult::Success);
  ASSERT_EQ(Logged("IAP").size(), 1u);
  // A new device: only the store still knows the purchase.
  Restart();
  for (const auto& entry : std::filesystem::directory_iterator(app_->dataDir())) {
    if (entry.path().filename() != platform::TestStore::kFileName) {
      std::filesystem::remove_all(entry.path());
    }
  }
  Restart();
  bool done = false;
  Manager()->RestorePurchases([&](bool ok, const std::vector<std::string>&) { done = ok; });
  ASSERT_TRUE(Pump([&] { return done; }));
  ASSERT_TRUE(Orvex::IAPManager::IsProductPurchased("noads"));
  EXPECT_TRUE(Logged("IAP").empty());
}

TEST_F(CoinsAnalyticsTest, AClaimedDailyRewardIsLoggedWithItsOrigin) {
  DailyRewards* daily = DailyRewards::instance();
  ASSERT_TRUE(daily->CheckRewards());
  daily->ClaimPrize(daily->availableReward);
  const auto coins = Logged("Coins_Added");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["params"], json({{"origin", "DailyReward"}, {"coins", daily->rewards[0]}}));
  EXPECT_EQ(Coins(), kCoins + daily->rewards[0]);
}

}  // namespace
