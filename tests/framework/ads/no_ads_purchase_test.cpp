// The no-ads product bought in the store switches adverts off: the banner on screen goes, no
// interstitial shows from then on, and rewarded videos are still offered. With "AnySaleStopsAds"
// any purchase does the same.

#include <gtest/gtest.h>

#include "framework/ads/advertisement_manager.h"
#include "framework/ads/network_ad_manager.h"
#include "platform/desktop_ad_network.h"
#include "support/purchase_fixture.h"

using Orvex::AdvertisementManager;
using Orvex::PurchaseResult;

namespace {

// Runs the desktop network behind the purchase fixture, so a purchase, the facade and the banner
// on screen are checked together.
class NoAdsPurchaseTest : public purchase_test::PurchaseFixture {
 protected:
  void ConfigureSettings() override {
    settings_.advertisementProviders = {Orvex::AdvertisementProviders::Desktop};
    settings_.DesktopAds_LoadDelaySeconds = 0;
    settings_.AnySaleStopsAds = anySaleStopsAds;
  }
  // Gives null until the facade and its adapter exist, which lets a pumped condition ask again in
  // a later frame. The cast holds because Desktop is the only provider configured.
  platform::DesktopAdNetwork* Network() {
    auto* facade = AdvertisementManager::Instance();
    auto* adapter = facade ? facade->GetComponent<Orvex::NetworkAdManager>() : nullptr;
    return adapter ? static_cast<platform::DesktopAdNetwork*>(adapter->network()) : nullptr;
  }
  // Adverts of every kind loaded, and the banner on screen.
  void AdvertsUp() {
    ASSERT_TRUE(Pump([] {
      return AdvertisementManager::IsInterstitialReady() &&
             AdvertisementManager::IsRewardedVideoReady();
    }));
    // ShowBanner is repeated on every pump, because the wait above covers interstitials and videos
    // but not the banner, whose first request may come too early.
    ASSERT_TRUE(Pump([this] {
      AdvertisementManager::ShowBanner();
      return Network() && Network()->banner() != nullptr;
    }));
  }
  void ExpectOnlyVideos(const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Network()->banner(), nullptr) << "the banner goes at once";
    EXPECT_FALSE(AdvertisementManager::ShowBanner());
    EXPECT_EQ(AdvertisementManager::ReservedBannerHeight(), 0);
    EXPECT_FALSE(AdvertisementManager::IsInterstitialReady());
    EXPECT_FALSE(AdvertisementManager::ShowInterstitial(4, nullptr, Orvex::InterstitialKind::Any));
    EXPECT_TRUE(AdvertisementManager::IsRewardedVideoReady());
    // Comes last because it puts a card on screen, which the checks before it do not expect.
    EXPECT_TRUE(AdvertisementManager::ShowRewardedVideo(nullptr));
    EXPECT_NE(Network()->card(), nullptr) << "the video plays";
  }
  bool anySaleStopsAds = false;
};

TEST_F(NoAdsPurchaseTest, TheNoAdsProductLeavesOnlyRewardedVideos) {
  AdvertsUp();
  ASSERT_EQ(Buy("gems_100").result, PurchaseResult::Success);
  EXPECT_NE(Network()->banner(), nullptr) << "Gems alone change nothing";
  EXPECT_TRUE(AdvertisementManager::IsInterstitialReady());

  ASSERT_EQ(Buy("noads").result, PurchaseResult::Success);
  ExpectOnlyVideos("just bought");
  Restart();
  // Waiting for a video first shows that adverts are loading again after the restart, so the
  // refusals below come from the remembered purchase and not from a facade that has yet to start.
  ASSERT_TRUE(Pump([] { return AdvertisementManager::IsRewardedVideoReady(); }));
  EXPECT_FALSE(AdvertisementManager::ShowBanner());
  EXPECT_FALSE(AdvertisementManager::ShowInterstitial(4, nullptr, Orvex::InterstitialKind::Any));
}

class AnySaleStopsAdsTest : public NoAdsPurchaseTest {
 protected:
  void ConfigureSettings() override {
    // Must be set before the base method runs, because that method copies the flag into the
    // settings; the other way round the settings would keep false.
    anySaleStopsAds = true;
    NoAdsPurchaseTest::ConfigureSettings();
  }
};

TEST_F(AnySaleStopsAdsTest, APackOfGemsSwitchesAdvertsOffToo) {
  AdvertsUp();
  ASSERT_EQ(Buy("gems_100").result, PurchaseResult::Success);
  ExpectOnlyVideos("a pack bought");
}

}  // namespace
