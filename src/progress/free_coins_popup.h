#pragma once
// FreeCoinsPopup: Gems for a watched rewarded video. Its video button is live only while a video
// is ready (checked every second); a reward adds the configured Gems, saves them and tells the
// screens ("UpdateUI"). Closing it over an open keep-playing or skip offer refreshes that offer's
// affordability, since the balance may have changed.

#include <atomic>

#include "framework/ads/advertisement_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class AnimatedButton;

class FreeCoinsPopup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "FreeCoinsPopup(Clone)";
  static constexpr float kReadyCheckSeconds = 1.0f;

  platform::Ref<AnimatedButton> videoRewardButton;
  platform::Ref<platform::Text> videoRewardButtonText;
  platform::Color disableColor = platform::Color(0.55f, 0.55f, 0.55f, 1);
  platform::Color activeColor = platform::Color::White();
  platform::Ref<platform::Text> currentCoins;
  Orvex::RewardedAdCallback currentRewardEventHandler;
  std::atomic<bool> rewardReceived{false};

  void ShowVideoReward();
  void Close();
  void EnableInviteFriendsMenu();
  void UpdateCoinAmountLabel();

  void AddReward(Orvex::AdResult result, const std::string& type, double amount);
  // The video's Gems: saved, sounded, and every screen told.
  static void PayVideoCoins();

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Sequence EnableVideoButton();
  platform::Sequence PayOutReward();
  void PayOut();
};
