#pragma once
// SpinPricePopup: after a lucky-wheel prize, the offer to win the same prize again by watching a
// rewarded video ("SprinPricePopup(Clone)"). The video button exists only while the game has an
// advert facade; while waiting for the press, its overlay covers it exactly when no video is
// ready. A Rewarded result pays the prize once more at the end of that frame, refreshes the coin
// labels ("UpdateUI") and closes the popup; closing it without a video pays nothing.

#include <atomic>
#include <string>

#include "framework/ads/advertisement_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class SpinPricePopup : public platform::Component {
 public:
  static constexpr const char* kObjectName = "SprinPricePopup(Clone)";
  static constexpr float kReadyCheckSeconds = 0.5f;

  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::GameObject> videoButton;         // hidden without an advert facade
  platform::Ref<platform::GameObject> disableVideoButton;  // overlay over the video button
  platform::Ref<platform::GameObject> collectButton;       // closes; shown when there is no video
  Orvex::RewardedAdCallback currentRewardEventHandler;
  bool waiting = true;  // until the video button is pressed
  std::atomic<bool> rewardReceived{false};

  void ShowVideoButtonClick();
  void OnVideoResult(Orvex::AdResult result, const std::string& type, double amount);
  void ButtonClickAudio();

 protected:
  void Start() override;

 private:
  platform::Sequence WatchVideoReadiness();
  platform::Sequence PayOutReward();
  void PayOut();
};
