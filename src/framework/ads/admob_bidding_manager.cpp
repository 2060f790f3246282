/*
 * Supplies the AdMob and desktop adapters with their unit identifiers and their network object,
 * leaving the rest to NetworkAdManager.
 */
#include "framework/ads/admob_bidding_manager.h"

#include "platform/desktop_ad_network.h"

namespace Orvex {

void AdmobBiddingManager::StartNetwork() {
  // Filled in before the base class starts, so its start-up code already sees the identifiers.
  adUnitBannerId = settings().AdMobBidding_BannerKeyAndroid;
  adUnitInterstitialId = settings().AdMobBidding_InterstitialKeyAndroid;
  adUnitRewardedId = settings().AdMobBidding_RewardedKeyAndroid;
  NetworkAdManager::StartNetwork();
}

std::unique_ptr<platform::AdNetwork> AdmobBiddingManager::CreateNetwork() {
  return nullptr;  // no AdMob library on this platform
}

std::unique_ptr<platform::AdNetwork> DesktopAdsManager::CreateNetwork() {
  // The desktop network has no unit keys in the settings, so all three identifiers get the same
  // fixed text.
  adUnitBannerId = adUnitInterstitialId = adUnitRewardedId = "desktop";
  platform::DesktopAdNetwork::Options options;
  options.loadDelaySeconds = settings().DesktopAds_LoadDelaySeconds;
  // The settings' enumeration is separate from the platform's, so a new fill mode needs a case
  // here; without one, options.fill keeps its default.
  switch (settings().DesktopAds_Fill) {
    case DesktopAdFill::Fill:
      options.fill = platform::DesktopFill::Fill;
      break;
    case DesktopAdFill::FailToLoad:
      options.fill = platform::DesktopFill::FailToLoad;
      break;
    case DesktopAdFill::NeverFill:
      options.fill = platform::DesktopFill::NeverFill;
      break;
  }
  return std::make_unique<platform::DesktopAdNetwork>(options);
}

}  // namespace Orvex
