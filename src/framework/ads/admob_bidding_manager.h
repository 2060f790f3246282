#pragma once
// AdmobBiddingManager: the AdMob adapter with its bidding partners (AdColony, AppLovin, Tapjoy,
// Unity Ads), whose consent it forwards. The AdMob library ships only with the phone builds; on
// the desktop there is none, and the adapter reports not ready.

#include "framework/ads/network_ad_manager.h"

namespace Orvex {

class AdmobBiddingManager : public NetworkAdManager {
 public:
  AdvertisementProviders provider() const override { return AdvertisementProviders::AdMobBidding; }
  // The unit identifiers of the settings.
  std::string AppKeyAndroid() const { return settings().AdMob_AppKeyAndroid; }
  std::string AppKeyIOS() const { return settings().AdMob_AppKeyIOS; }

 protected:
  void StartNetwork() override;
  std::unique_ptr<platform::AdNetwork> CreateNetwork() override;
  bool HasMediationPartners() const override { return true; }
};

class DesktopAdsManager : public NetworkAdManager {
 public:
  AdvertisementProviders provider() const override { return AdvertisementProviders::Desktop; }

 protected:
  std::unique_ptr<platform::AdNetwork> CreateNetwork() override;
};

}  // namespace Orvex
