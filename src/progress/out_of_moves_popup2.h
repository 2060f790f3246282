#pragma once
// OutOfMovesPopup2: the keep-playing offer with a video option. Gems buy the moves at the first
// price of the settings (the shop opens when they are short); a watched rewarded video gives them
// for free. Either way the moves left become 7.
//
// A video's reward arrives through the advert facade's callback; it only marks the reward, and the
// popup pays out at the end of the next frame, on the main thread.

#include <atomic>

#include "framework/ads/advertisement_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class PopupOpener;

class OutOfMovesPopup2 : public platform::Component {
 public:
  static constexpr const char* kObjectName = "OutOfMovesPopup2(Clone)";
  static constexpr int kMovesAfterPurchase = 7;

  platform::Ref<platform::Text> costText;
  platform::Ref<PopupOpener> classicShopPopup;
  platform::Ref<platform::GameObject> videoButtonDisabled;  // shown while no video is ready
  Orvex::RewardedAdCallback currentRewardEventHandler;
  std::atomic<bool> rewardReceived{false};

  void KeepButtonClick();
  void ClosePopUp();
  void ClassicShopButtonClick();
  void ShowVideoButtonClick();
  void ButtonClickAudio();

  // What the rewarded video reports.
  void AddReward(Orvex::AdResult result, const std::string& type, double amount);
  // Five more moves for a video whose popup has gone (declined under the advert).
  static void PayVideoMoves();

 protected:
  void Start() override;

 private:
  platform::Sequence WatchVideoReady();
  platform::Sequence PayOutReward();
  void GiveMoves();
  bool done_ = false;  // moves given or offer declined
};
