/*
 * Offers coins for a rewarded video and keeps the balance label and the video button current while
 * the popup is open. Start builds the handler that ShowVideoReward passes to the ad manager, and
 * launches two endless sequences: one polls whether a video is ready, the other waits for
 * rewardReceived. AddReward only raises that flag, and the payment follows at the end of a frame.
 * The payment itself is static and uses nothing of the popup.
 */
#include "progress/free_coins_popup.h"

#include <string>

#include "board/audio_manager.h"
#include "board/configure.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/message_manager.h"
#include "framework/localization/localized_text.h"
#include "map/animated_button.h"
#include "map/map_scene.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "progress/analytics_events.h"
#include "progress/game_data.h"
#include "progress/offer_support.h"
#include "progress/out_of_moves_popup.h"
#include "progress/skip_level_popup.h"

using platform::GameObject;

namespace {

// Without a Configure the reward is 0, and the button reads "+0".
int VideoCoins() {
  const Configure* configure = Configure::instance();
  return configure ? configure->watchVideoCoin : 0;
}

}  // namespace

void FreeCoinsPopup::Start() {
  if (auto* label = videoRewardButtonText.get()) label->text = "+" + std::to_string(VideoCoins());
  currentRewardEventHandler = offers::RewardHandler(*this, PayVideoCoins);
  UpdateCoinAmountLabel();
  StartSequence(EnableVideoButton());
  StartSequence(PayOutReward());
}

void FreeCoinsPopup::Update() {
  UpdateCoinAmountLabel();
}

void FreeCoinsPopup::UpdateCoinAmountLabel() {
  if (auto* label = currentCoins.get()) {
    Orvex::LocalizedText::Set(*label, "offers.balance", {std::to_string(offers::Balance())});
  }
}

platform::Sequence FreeCoinsPopup::EnableVideoButton() {
  for (;;) {
    const bool ready = Orvex::AdvertisementManager::IsRewardedVideoReady();
    if (auto* button = videoRewardButton.get()) button->interactable = ready;
    if (auto* label = videoRewardButtonText.get())
      label->color = ready ? activeColor : disableColor;
    if (platform::Device::IsDevelopmentBuild()) {
      platform::Log::Info(std::string("EnableRWVideoButton = ") + (ready ? "True" : "False"));
    }
    // The button can lag behind the real state by up to this wait.
    co_await platform::Wait(kReadyCheckSeconds);
  }
}

void FreeCoinsPopup::ShowVideoReward() {
  Orvex::AdvertisementManager::ShowRewardedVideo(currentRewardEventHandler);
}

void FreeCoinsPopup::AddReward(Orvex::AdResult result, const std::string&, double) {
  if (result == Orvex::AdResult::Rewarded) rewardReceived = true;
}

platform::Sequence FreeCoinsPopup::PayOutReward() {
  for (;;) {
    co_await platform::EndOfFrame();
    // Reading and clearing in one step means a reward flagged just afterwards is kept for the next
    // frame, and one flag is never paid twice.
    if (rewardReceived.exchange(false)) PayOut();
  }
}

void FreeCoinsPopup::PayVideoCoins() {
  GameData* data = GameData::instance();
  if (!data) return;
  // Saved before "UpdateUI" goes out, so observers that read the balance on that message already
  // see the new amount.
  data->SavePlayerCoin(data->playerCoin + VideoCoins());
  Orvex::AnalyticsManager::TrackObtainedCoins(analytics_events::kCoinsVideo, VideoCoins());
  if (AudioManager* audio = AudioManager::instance()) audio->CoinAddAudio();
  Orvex::MessageManager::main().PostNotification("UpdateUI");
  if (GameObject* map = GameObject::Find("MapScene")) {
    if (auto* scene = map->GetComponent<MapScene>()) scene->UpdateCoinAmountLabel();
  }
}

void FreeCoinsPopup::PayOut() {
  PayVideoCoins();
  UpdateCoinAmountLabel();
}

void FreeCoinsPopup::Close() {
  // While a life popup is open neither offer is checked. Otherwise the out-of-moves offer comes
  // first, and the skip offer is looked for only when that one is absent.
  if (!GameObject::Find("LifePopup(Clone)")) {
    if (GameObject* offer = GameObject::Find(OutOfMovesPopup::kObjectName)) {
      if (auto* popup = offer->GetComponent<OutOfMovesPopup>()) popup->Check();
    } else if (GameObject* skip = GameObject::Find(SkipLevelPopup::kObjectName)) {
      if (auto* popup = skip->GetComponent<SkipLevelPopup>()) popup->Check();
    }
  }
  offers::CloseOwnPopup(*this);
}

void FreeCoinsPopup::EnableInviteFriendsMenu() {
  GameObject* canvas = GameObject::Find("CanvasV2");
  if (!canvas) return;
  if (auto* menu = canvas->transform().Find("MenuInviteFriends")) {
    menu->gameObject().SetActive(true);
  }
}
