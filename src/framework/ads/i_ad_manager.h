#pragma once
// IAdManager: what every advert network adapter offers the advert facade. An adapter reports a
// shown advert's progress by calling the handler it was given, possibly several times (Shown, then
// Rewarded, then Closed), on whatever thread its network reports on.
//
// IAdPermission: a caller's own rule for the zone-based interstitial.

#include <string>

#include "framework/ads/ad_result.h"
#include "framework/core/orvex_settings.h"

namespace Orvex {

class IAdManager {
 public:
  virtual ~IAdManager() = default;

  // The adapter's place in the settings' provider list; -1 when not listed.
  virtual int Order() const = 0;
  virtual bool isInterstitialReady() = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual bool IsBannerReady() = 0;
  virtual void ShowInterstitialByZone(const std::string& zone,
                                      InterstitialCallback resultCallback) = 0;
  virtual void ShowInterstitialByKind(InterstitialKind kind,
                                      InterstitialCallback resultCallback) = 0;
  virtual void ShowRewardedVideo(RewardedAdCallback resultCallback) = 0;
  virtual void ShowMediationTest() = 0;
  virtual void ShowConsentWindow() = 0;
  virtual void ShowBanner(BannerPosition bannerPosition) = 0;
  virtual void HideBanner() = 0;
};

class IAdPermission {
 public:
  virtual ~IAdPermission() = default;
  virtual bool CanShow(const std::string& zone) = 0;
};

}  // namespace Orvex
