/*
 * Offers a second payout of the last wheel prize for a watched video. Pressing the button ends the
 * readiness loop and shows the advert; its result merely raises a flag, which PayOutReward picks
 * up at the end of a frame to pay, refresh the labels and close.
 */
#include "progress/spin_price_popup.h"

#include "framework/core/message_manager.h"
#include "map/click_sound.h"
#include "map/map_scene.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "progress/analytics_events.h"
#include "progress/fortune_wheel_manager.h"
#include "progress/lucky_wheel.h"
#include "progress/offer_support.h"

using platform::GameObject;

void SpinPricePopup::Start() {
  if (auto* label = priceText.get()) {
    // Reads the same stored prize that PayOut pays later: 50 coins show as "+50".
    label->text = "+" + std::to_string(FortuneWheelManager::LastAwardCoins());
  }
  // The advert may report after the popup is gone; the Ref then yields null and the result is
  // dropped.
  platform::Ref<SpinPricePopup> self = this;
  currentRewardEventHandler = [self](Orvex::AdResult result, const std::string& type,
                                     double amount) {
    if (SpinPricePopup* popup = self.get()) popup->OnVideoResult(result, type, amount);
  };
  // Without an advert facade there is no video to offer: no button rather than a dead one.
  const bool adverts = Orvex::AdvertisementManager::Instance() != nullptr;
  if (GameObject* button = videoButton.get()) button->SetActive(adverts);
  if (GameObject* button = collectButton.get()) button->SetActive(!adverts);
  if (adverts) StartSequence(WatchVideoReadiness());
  StartSequence(PayOutReward());
}

// Ends once waiting is false, so it cannot lift the overlay that ShowVideoButtonClick has just put
// over the button. Until then the overlay can lag behind the real readiness by up to half a
// second.
platform::Sequence SpinPricePopup::WatchVideoReadiness() {
  while (waiting) {
    if (GameObject* overlay = disableVideoButton.get()) {
      overlay->SetActive(!Orvex::AdvertisementManager::IsRewardedVideoReady());
    }
    co_await platform::Wait(kReadyCheckSeconds);
  }
}

void SpinPricePopup::ShowVideoButtonClick() {
  if (!waiting) return;
  waiting = false;
  if (GameObject* overlay = disableVideoButton.get()) overlay->SetActive(true);
  Orvex::AdvertisementManager::ShowRewardedVideo(currentRewardEventHandler);
}

void SpinPricePopup::OnVideoResult(Orvex::AdResult result, const std::string&, double) {
  if (result == Orvex::AdResult::Rewarded) rewardReceived = true;
}

platform::Sequence SpinPricePopup::PayOutReward() {
  for (;;) {
    co_await platform::EndOfFrame();
    // Reads and clears the flag in one step; the sequence then ends, so one popup pays at most
    // once.
    if (rewardReceived.exchange(false)) {
      PayOut();
      co_return;
    }
  }
}

void SpinPricePopup::PayOut() {
  const int prize = FortuneWheelManager::LastAwardCoins();
  // The stored prize is cleared before paying, so a later read finds 0 and cannot pay the same
  // prize again.
  FortuneWheelManager::SetLastAwardCoins(0);
  if (prize <= 0) return;
  lucky_wheel::AddPrize(prize, analytics_events::kCoinsVideo);
  click_sound::PlayCoinAdd();
  Orvex::MessageManager::main().PostNotification("UpdateUI");
  // The map's own label is refreshed by a direct call besides the "UpdateUI" message; outside the
  // map there is no instance and the step is skipped.
  if (MapScene* map = MapScene::instance()) map->UpdateCoinAmountLabel();
  offers::CloseOwnPopup(*this);
}

void SpinPricePopup::ButtonClickAudio() {
  click_sound::Play();
}
