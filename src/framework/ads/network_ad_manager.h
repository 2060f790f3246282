#pragma once
// NetworkAdManager: an adapter that drives a real advert network (platform::AdNetwork). It keeps
// one interstitial and one rewarded advert loading or loaded, shows them when the facade asks,
// reports their progress to the facade's handlers, requests banners, forwards the player's consent
// and marks every request non-personalised ("npa" = "1") unless GDPRManager::AdsPersonalised().
//
// The network reports on a thread of its own; its events are handed to the main thread through the
// Dispatcher before anything here looks at them. A failed load is retried after 1 s, then 2, 4, ...
// up to 60 s, and the wait starts over once a load succeeds. A handler is forgotten once its
// advert has ended, so a late or repeated event never reaches an earlier caller.

#include <memory>
#include <string>

#include "framework/ads/ad_adapter.h"
#include "platform/ad_network.h"

namespace Orvex {

class NetworkAdManager : public AdAdapter {
 public:
  static constexpr float kFirstRetrySeconds = 1;
  static constexpr float kLongestRetrySeconds = 60;

  InterstitialCallback interstitialCallback;
  RewardedAdCallback rewardedAdCallback;
  std::string adUnitBannerId, adUnitInterstitialId, adUnitRewardedId;
  bool isInitialized = false;
  bool bannerLoaded = false;

  bool isInterstitialReady() override;
  bool IsRewardedVideoReady() override;
  bool IsBannerReady() override;
  void ShowInterstitialByZone(const std::string& zone, InterstitialCallback callback) override;
  void ShowInterstitialByKind(InterstitialKind kind, InterstitialCallback callback) override;
  void ShowRewardedVideo(RewardedAdCallback callback) override;
  void ShowMediationTest() override {}
  void ShowConsentWindow() override {}  // the consent step has its own window
  void ShowBanner(BannerPosition bannerPosition) override;
  void HideBanner() override;

  // The network driven, or null on a platform without its library.
  platform::AdNetwork* network() const { return network_.get(); }
  // Seconds before the next retry of a failed load of that format.
  float retryDelay(platform::AdFormat format) const;
  // Loads asked of the network so far (first loads and retries).
  int loadsRequested(platform::AdFormat format) const;

 protected:
  void StartNetwork() override;
  // The network's client library on this platform; null when there is none.
  virtual std::unique_ptr<platform::AdNetwork> CreateNetwork() = 0;
  // Whether the network mediates partners that take the player's consent.
  virtual bool HasMediationPartners() const { return false; }

 private:
  void OnNetworkEvent(const platform::AdEvent& event);
  void Load(platform::AdFormat format);
  void RetryLater(platform::AdFormat format);
  platform::Sequence LoadAfter(platform::AdFormat format, float seconds);
  void ForwardConsent(bool accepted);
  void ReportInterstitial(AdResult result);
  void ReportRewarded(AdResult result, double amount = 1.0);
  platform::AdRequest Request() const;

  std::unique_ptr<platform::AdNetwork> network_;
  float retryDelay_[2] = {kFirstRetrySeconds, kFirstRetrySeconds};
  int loads_[2] = {0, 0};
};

}  // namespace Orvex
