/*
 * Starts a network library, sends it load requests and turns its events into results for whoever
 * asked for the advert. StartNetwork settles consent, the listener and test devices before the
 * first loads. A Show method then stores the caller's handler, and OnNetworkEvent answers it as
 * the advert opens, pays out and ends. The end of an advert clears the handler and starts the next
 * load, while a failed load goes through RetryLater. The retry wait and load count of each
 * full-screen format sit in two-element arrays indexed by Slot.
 */
#include "framework/ads/network_ad_manager.h"

#include <algorithm>
#include <cctype>

#include "framework/core/dispatcher.h"
#include "framework/core/gdpr_manager.h"
#include "framework/storage/device_stamp.h"
#include "platform/log.h"

namespace Orvex {

using platform::AdEventKind;
using platform::AdFormat;
using platform::Log;

namespace {

constexpr const char* kCurrency = "virtual_currency";

// Interstitials use index 0 and rewarded adverts index 1. Banner would land on 0 too, but the code
// here passes just the two full-screen formats to Load and RetryLater.
int Slot(AdFormat format) {
  return format == AdFormat::Rewarded ? 1 : 0;
}

}  // namespace

// Without a network isInitialized stays false, the readiness methods answer false and a
// full-screen show request is answered with NotReady.
void NetworkAdManager::StartNetwork() {
  network_ = CreateNetwork();
  if (!network_) {
    Log::Info(std::string("ORVEX: ") + ToString(provider()) +
              " has no advert library on this platform; it reports not ready");
    return;
  }
  // Partners hear the choice before the loads below. It is sent only where GDPR applies and the
  // adapter has such partners.
  if (GDPRManager::IsGDPRApplicable() && HasMediationPartners()) {
    ForwardConsent(GDPRManager::AdsPersonalised());
  }

  // Events come on the network's thread: hand each to the main thread, for as long as this lives.
  platform::Ref<NetworkAdManager> self = this;
  // The event is captured by copy, because the queued task may run after the listener call has
  // returned.
  network_->SetListener([self](const platform::AdEvent& event) {
    Dispatcher::InvokeAsync([self, event] {
      if (NetworkAdManager* adapter = self.get()) adapter->OnNetworkEvent(event);
    });
  });
  isInitialized = true;
  if (settings().activateTest) {
    std::string device = Pellow::DeviceUniqueIdentifier();
    // toupper needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(device.begin(), device.end(), device.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Log::Info("TEST ID DEVICE : " + device);
    std::vector<std::string> devices{device};
    devices.insert(devices.end(), settings().TestDeviceIds.begin(), settings().TestDeviceIds.end());
    network_->SetTestDevices(devices);
  }
  if (settings().enableInterstitial) Load(AdFormat::Interstitial);
  if (settings().enableRewardedVideo) Load(AdFormat::Rewarded);
}

// Needs a non-null network_, which StartNetwork has checked. A partner that fails is logged and
// the remaining ones are still told.
void NetworkAdManager::ForwardConsent(bool accepted) {
  Log::Info(std::string(71, '-'));
  for (const char* partner : {"AdColony", "AppLovin", "Tapjoy", "UnityAds"}) {
    const bool ok = network_->SetPartnerConsent(partner, accepted);
    Log::Info(std::string(partner) + (ok ? " GDPR OK" : " GDPR FAILED"));
  }
  Log::Info(std::string(70, '-'));
}

platform::AdRequest NetworkAdManager::Request() const {
  platform::AdRequest request;
  // Read at every request: the player may switch personalised adverts off at any time.
  if (!GDPRManager::AdsPersonalised()) request.extras["npa"] = "1";
  return request;
}

void NetworkAdManager::Load(AdFormat format) {
  if (!network_) return;
  if (format == AdFormat::Rewarded) Log::Info("LoadRewarded");
  ++loads_[Slot(format)];
  network_->Load(format, Request());
}

// Uses the current delay, then doubles it for the next failure: 1, 2, 4, 8, 16, 32 and then 60,
// because 64 is capped. LoadAfter takes its seconds by value, so the doubling doesn't stretch the
// wait just started.
void NetworkAdManager::RetryLater(AdFormat format) {
  float& delay = retryDelay_[Slot(format)];
  StartSequence(LoadAfter(format, delay));
  delay = std::min(delay * 2, kLongestRetrySeconds);
}

platform::Sequence NetworkAdManager::LoadAfter(AdFormat format, float seconds) {
  co_await platform::WaitRealtime(seconds);
  Load(format);
}

float NetworkAdManager::retryDelay(AdFormat format) const {
  return retryDelay_[Slot(format)];
}

int NetworkAdManager::loadsRequested(AdFormat format) const {
  return loads_[Slot(format)];
}

void NetworkAdManager::OnNetworkEvent(const platform::AdEvent& event) {
  switch (event.format) {
    case AdFormat::Interstitial:
      switch (event.kind) {
        case AdEventKind::Loaded:
          Log::Info("HandleOnInterstitialAdLoaded event received");
          retryDelay_[Slot(event.format)] = kFirstRetrySeconds;
          break;
        case AdEventKind::FailedToLoad:
          Log::Info("HandleFailedToReceiveAd event received with message: " + event.message);
          RetryLater(event.format);
          break;
        case AdEventKind::Opened:
          ReportInterstitial(AdResult::Shown);
          break;
        case AdEventKind::EarnedReward:
          break;
        case AdEventKind::Skipped:
        case AdEventKind::Closed:
          Log::Info("HandleAdClosed event received");
          // Watched to its close: the interstitial is complete (what analytics counts).
          ReportInterstitial(AdResult::Finished);
          interstitialCallback = nullptr;
          Load(AdFormat::Interstitial);
          break;
      }
      break;
    case AdFormat::Rewarded:
      switch (event.kind) {
        case AdEventKind::Loaded:
          Log::Info("HandleOnRewardedAdLoaded event received");
          retryDelay_[Slot(event.format)] = kFirstRetrySeconds;
          break;
        case AdEventKind::FailedToLoad:
          Log::Info("HandleRewardedAdFailedToLoad event received with message: " + event.message);
          ReportRewarded(AdResult::Failed);
          rewardedAdCallback = nullptr;
          RetryLater(event.format);
          break;
        case AdEventKind::Opened:
          ReportRewarded(AdResult::Shown);
          break;
        case AdEventKind::EarnedReward:
          Log::Info("ORVEX: User completed video and should be rewarded.");
          if (rewardedAdCallback) Log::Info("ORVEX: Calling callback.");
          // The handler stays set, since the Skipped or Closed event that ends the advert still
          // has to reach it.
          ReportRewarded(AdResult::Rewarded, settings().videoRewardAmount);
          break;
        case AdEventKind::Skipped:
        case AdEventKind::Closed:
          ReportRewarded(event.kind == AdEventKind::Skipped ? AdResult::Skipped : AdResult::Closed);
          rewardedAdCallback = nullptr;
          Log::Info(std::string("RewardedVideoAdClosedEvent ") +
                    (event.kind == AdEventKind::Skipped ? "skipped" : "watched"));
          Load(AdFormat::Rewarded);
          break;
      }
      break;
    case AdFormat::Banner:
      if (event.kind == AdEventKind::Loaded) {
        Log::Info("BannerAdLoadedEvent event received");
        bannerLoaded = true;
      } else if (event.kind == AdEventKind::FailedToLoad) {
        // A failed banner load is not retried here; the next ShowBanner makes a new request.
        Log::Info("HandleFailedToReceiveAd event received with message: " + event.message);
      }
      break;
  }
}

void NetworkAdManager::ReportInterstitial(AdResult result) {
  // Calls a copy, so replacing interstitialCallback from inside the handler doesn't destroy the
  // function being run. With no handler set the result is dropped.
  if (InterstitialCallback callback = interstitialCallback) callback(result);
}

void NetworkAdManager::ReportRewarded(AdResult result, double amount) {
  // Currency and amount go with each result, failures included; the amount is 1.0 unless the call
  // gives one.
  if (RewardedAdCallback callback = rewardedAdCallback) callback(result, kCurrency, amount);
}

bool NetworkAdManager::isInterstitialReady() {
  return network_ && network_->IsLoaded(AdFormat::Interstitial);
}

bool NetworkAdManager::IsRewardedVideoReady() {
  return network_ && network_->IsLoaded(AdFormat::Rewarded);
}

bool NetworkAdManager::IsBannerReady() {
  return network_ != nullptr;  // a banner is requested anew on every show
}

void NetworkAdManager::ShowInterstitialByZone(const std::string&, InterstitialCallback callback) {
  ShowInterstitialByKind(InterstitialKind::Any, std::move(callback));
}

void NetworkAdManager::ShowInterstitialByKind(InterstitialKind, InterstitialCallback callback) {
  // Stored before Show, so the events that follow find it. If Show refuses, the caller gets
  // NotReady before this method returns and the handler is dropped.
  interstitialCallback = std::move(callback);
  if (!network_ || !network_->Show(AdFormat::Interstitial)) {
    ReportInterstitial(AdResult::NotReady);
    interstitialCallback = nullptr;
  }
}

void NetworkAdManager::ShowRewardedVideo(RewardedAdCallback callback) {
  rewardedAdCallback = std::move(callback);
  if (!network_ || !network_->Show(AdFormat::Rewarded)) {
    ReportRewarded(AdResult::NotReady);
    rewardedAdCallback = nullptr;
  }
}

void NetworkAdManager::ShowBanner(BannerPosition bannerPosition) {
  if (!network_) return;
  Log::Info("Pido Banner : Hago el Request para el adUnit: " + adUnitBannerId);
  // Stays false until a Loaded event arrives for the banner.
  bannerLoaded = false;
  network_->ShowBanner(bannerPosition == BannerPosition::bottom, Request());
}

void NetworkAdManager::HideBanner() {
  if (network_) network_->HideBanner();
  bannerLoaded = false;
}

}  // namespace Orvex
