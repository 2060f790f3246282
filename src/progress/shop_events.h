#pragma once
// ShopEvents: the behaviour shared by the map's shop ("ShopPopupMap(Clone)") and the play scene's
// ("ShopPopupPlay(Clone)"). A pack's buy button starts a purchase through the purchase manager;
// the coins are given by the purchase manager's delivery (PurchaseDelivery) whether a shop is open
// or not, so a shop only answers a success with the coin sound and fresh labels. The video button
// is there only while a rewarded video is ready and pays watchVideoCoin once for each video
// watched to the end, also when the shop was closed before the advert ended.

#include <atomic>
#include <string>

#include "framework/ads/advertisement_manager.h"
#include "framework/core/message_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class AnimatedButton;

namespace shop {

// Refreshes every coin label on screen: "UpdateUI" (UICoins, booster popups), the lose popup's
// balance and the map's label.
void RefreshCoinLabels();

}  // namespace shop

class ShopEvents : public platform::Component {
 public:
  static constexpr float kVideoCheckSeconds = 0.2f;

  platform::Ref<AnimatedButton> videoButton;            // hidden while no video is ready
  platform::Ref<platform::Text> amountRewardVideoText;  // the video button's label
  platform::Ref<platform::Text> statusText;             // how the last purchase went
  platform::Color enabledColor = platform::Color::White();
  platform::Color disabledColor{0.6f, 0.6f, 0.6f, 1};
  Orvex::RewardedAdCallback currentRewardEventHandler;
  std::atomic<bool> rewardReceived = false;

  void StartPuchase(const std::string& sku);
  void ShowVideoButtonClick();
  void AddReward(Orvex::AdResult result, const std::string& type, double amount);
  // Re-runs the affordability display of an open keep-playing or skip offer, then closes.
  void Close();
  // Closes the popup through its own Popup (its own dim background goes with it).
  void CloseMenu();
  void UpdateCoinAmountLabel();
  void ButtonClickAudio();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleMessageObserver(Orvex::Message& message);
  void HandlePurchaseFail(Orvex::Message& message);
  Orvex::MessageObserver Observer() {
    return Orvex::MessageObserver::Of(this, &ShopEvents::HandleMessageObserver);
  }
  Orvex::MessageObserver FailObserver() {
    return Orvex::MessageObserver::Of(this, &ShopEvents::HandlePurchaseFail);
  }
  platform::Sequence PayOutReward();
  platform::Sequence FollowVideoReadiness();
};
