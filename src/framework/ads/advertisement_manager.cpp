#include "framework/ads/advertisement_manager.h"

#include "platform/single_instance.h"

namespace Orvex {

const char* ToString(AdResult result) {
  switch (result) {
    case AdResult::Finished:
      return "Finished";
    case AdResult::Skipped:
      return "Skipped";
    case AdResult::Failed:
      return "Failed";
    case AdResult::NotReady:
      return "NotReady";
    case AdResult::Closed:
      return "Closed";
    case AdResult::Rewarded:
      return "Rewarded";
    case AdResult::Shown:
      return "Shown";
  }
  return "Unknown";
}

AdvertisementManager* AdvertisementManager::Instance() {
  return platform::SingleInstance<AdvertisementManager>::Get();
}

void AdvertisementManager::Awake() {
  platform::SingleInstance<AdvertisementManager>::Claim(this, /*keepAcrossScenes=*/true);
}

void AdvertisementManager::OnDestroy() {
  platform::SingleInstance<AdvertisementManager>::Release(this);
}

bool AdvertisementManager::IsInterstitialReady() {
  AdvertisementManager* facade = Instance();
  return facade && facade->InterstitialReady();
}

bool AdvertisementManager::WillShowInterstitial(int currentLevel) {
  AdvertisementManager* facade = Instance();
  return facade && facade->WillShowInterstitialAt(currentLevel);
}

bool AdvertisementManager::ShowInterstitial(int currentLevel, InterstitialCallback callback,
                                            InterstitialKind kind) {
  AdvertisementManager* facade = Instance();
  return facade && facade->ShowPacedInterstitial(currentLevel, std::move(callback), kind);
}

bool AdvertisementManager::IsRewardedVideoReady() {
  AdvertisementManager* facade = Instance();
  return facade && facade->RewardedVideoReady();
}

bool AdvertisementManager::ShowRewardedVideo(RewardedAdCallback callback) {
  AdvertisementManager* facade = Instance();
  return facade && facade->ShowRewarded(std::move(callback));
}

}  // namespace Orvex
