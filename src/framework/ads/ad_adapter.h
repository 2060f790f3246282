#pragma once
// What every advert network adapter shares: it is a component on the advert facade's object, its
// Order is the place of its own provider in the settings' list, and when it starts it registers
// with the facade (or, not listed, switches itself off).

#include "framework/ads/i_ad_manager.h"
#include "platform/component.h"

namespace Orvex {

class AdvertisementManager;

class AdAdapter : public platform::Component, public IAdManager {
 public:
  int Order() const override;
  virtual AdvertisementProviders provider() const = 0;

 protected:
  void Start() override;
  void OnDestroy() override;
  // The facade this adapter sits on, or null.
  AdvertisementManager* facade() const;
  const OrvexSettings& settings() const;
  // After registering; not called for an adapter that switched itself off.
  virtual void StartNetwork() {}
};

// A network whose client library does not exist on this platform: never ready, and a show request
// that reaches it anyway answers NotReady instead of staying silent.
template <AdvertisementProviders kProvider>
class UnavailableAdManager : public AdAdapter {
 public:
  AdvertisementProviders provider() const override { return kProvider; }
  bool isInterstitialReady() override { return false; }
  bool IsRewardedVideoReady() override { return false; }
  bool IsBannerReady() override { return false; }
  void ShowInterstitialByZone(const std::string&, InterstitialCallback callback) override {
    if (callback) callback(AdResult::NotReady);
  }
  void ShowInterstitialByKind(InterstitialKind, InterstitialCallback callback) override {
    if (callback) callback(AdResult::NotReady);
  }
  void ShowRewardedVideo(RewardedAdCallback callback) override {
    if (callback) callback(AdResult::NotReady, "virtual_currency", 1.0);
  }
  void ShowMediationTest() override {}
  void ShowConsentWindow() override {}
  void ShowBanner(BannerPosition) override {}
  void HideBanner() override {}
};

using AppLovinManager = UnavailableAdManager<AdvertisementProviders::AppLovin>;
using ChartboostManager = UnavailableAdManager<AdvertisementProviders::Chartboost>;
using IronsourceManager = UnavailableAdManager<AdvertisementProviders::Ironsource>;
using ZenkorManager = UnavailableAdManager<AdvertisementProviders::Zenkor>;
using UnityAdsManager = UnavailableAdManager<AdvertisementProviders::UnityAds>;

}  // namespace Orvex
