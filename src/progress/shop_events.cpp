/*
 * Runs the shop's purchase messages, rewarded video and coin labels. A purchase message only
 * updates sound, labels and status text, while a video reward travels from the advert callback
 * through a flag to a sequence that pays it at the end of a frame. Both paths end in
 * UpdateCoinAmountLabel, which passes the new balance on to the other screens.
 */
#include "progress/shop_events.h"

#include <any>

#include "board/audio_manager.h"
#include "board/configure.h"
#include "board/screen/ui_lose_popup.h"
#include "framework/localization/localized_text.h"
#include "framework/purchases/iap_manager.h"
#include "map/animated_button.h"
#include "map/click_sound.h"
#include "map/map_scene.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progress/free_coins_popup.h"
#include "progress/game_data.h"
#include "progress/offer_support.h"
#include "progress/out_of_moves_popup.h"
#include "progress/skip_level_popup.h"
#include "progress/ui_shop_popup.h"

using platform::GameObject;

namespace shop {

// Listeners of "UpdateUI" refresh themselves; the lose popup and the map are looked up by object
// name and updated directly. Either may be absent, depending on the open screen, and is then
// skipped.
void RefreshCoinLabels() {
  Orvex::MessageManager::main().PostNotification("UpdateUI");
  const std::string balance = std::to_string(offers::Balance());
  if (GameObject* lose = GameObject::Find(UILosePopup::kObjectName)) {
    if (auto* popup = lose->GetComponent<UILosePopup>(); popup && popup->coinText) {
      popup->coinText->text = balance;
    }
  }
  if (GameObject* map = GameObject::Find("MapScene")) {
    if (auto* scene = map->GetComponent<MapScene>()) scene->UpdateCoinAmountLabel();
  }
}

}  // namespace shop

// Paired with OnDisable: a disabled shop gets no purchase messages, so it neither plays the sound
// nor writes a status. The coins do not depend on this, as PurchaseDelivery adds them.
void ShopEvents::OnEnable() {
  auto& bus = Orvex::MessageManager::main();
  bus.AddObserver(Orvex::IAPManager::PurchaseSuccessMessageID, Observer());
  bus.AddObserver(Orvex::IAPManager::PurchaseFailMessageID, FailObserver());
}

void ShopEvents::OnDisable() {
  auto& bus = Orvex::MessageManager::main();
  bus.RemoveObserver(Orvex::IAPManager::PurchaseSuccessMessageID, Observer());
  bus.RemoveObserver(Orvex::IAPManager::PurchaseFailMessageID, FailObserver());
}

void ShopEvents::Start() {
  // Must be set before a video can be shown. While this object is active the handler calls
  // AddReward; once it is closed or hidden, PayVideoCoins runs straight from the callback instead.
  currentRewardEventHandler = offers::RewardHandler(*this, FreeCoinsPopup::PayVideoCoins);
  const Configure* configure = Configure::instance();
  if (auto* label = amountRewardVideoText.get()) {
    label->text = "+" + std::to_string(configure ? configure->watchVideoCoin : 0);
  }
  StartSequence(FollowVideoReadiness());
  StartSequence(PayOutReward());
}

// Only leaves a mark for PayOutReward, so the record and the labels are not touched from inside
// the advert callback. Results other than Rewarded pay nothing.
void ShopEvents::AddReward(Orvex::AdResult result, const std::string&, double) {
  if (result == Orvex::AdResult::Rewarded) rewardReceived = true;
}

void ShopEvents::StartPuchase(const std::string& sku) {
  platform::Log::Info("StartPurchase-------------------------------:" + sku);
  if (Orvex::IAPManager* manager = Orvex::IAPManager::Instance()) manager->BuyProduct(sku);
}

void ShopEvents::HandleMessageObserver(Orvex::Message& message) {
  const std::string* sku = message.Get<std::string>("sku");
  platform::Log::Info("HandleMessageObserver--------------------------------------------" +
                      (sku ? *sku : std::string()));
  // The coins are already in the record (PurchaseDelivery): the shop lets the player hear it.
  if (AudioManager* audio = AudioManager::instance()) audio->CoinAddAudio();
  UpdateCoinAmountLabel();
  if (auto* status = statusText.get()) {
    Orvex::IAPManager* manager = Orvex::IAPManager::Instance();
    // Without a manager, a sku in the message or a known product this stays null, and the player
    // gets the plain thanks with no amount.
    const Orvex::IAP* product = manager && sku ? manager->GetIAP(*sku) : nullptr;
    if (product && product->amount > 0) {
      Orvex::LocalizedText::Set(*status, "shop.thanks_gems", {std::to_string(product->amount)});
    } else {
      Orvex::LocalizedText::Set(*status, "shop.thanks");
    }
  }
}

void ShopEvents::HandlePurchaseFail(Orvex::Message& message) {
  platform::Text* status = statusText.get();
  if (!status) return;
  const std::string* reason = message.Get<std::string>("failure_reason");
  // Backing out is the player's own choice, so it gets its own text instead of being shown as a
  // failure with a reason.
  if (reason && *reason == "UserCancelled") {
    Orvex::LocalizedText::Set(*status, "shop.cancelled");
  } else if (reason) {
    Orvex::LocalizedText::Set(*status, "shop.failed_because", {*reason});
  } else {
    Orvex::LocalizedText::Set(*status, "shop.failed");
  }
}

void ShopEvents::ShowVideoButtonClick() {
  Orvex::AdvertisementManager::ShowRewardedVideo(currentRewardEventHandler);
}

platform::Sequence ShopEvents::PayOutReward() {
  for (;;) {
    co_await platform::EndOfFrame();
    // Reads and clears the flag in one step, so a reward is not paid again on the next frame, and
    // one that arrives during the payout stays marked for the following round.
    if (!rewardReceived.exchange(false)) continue;
    FreeCoinsPopup::PayVideoCoins();
    UpdateCoinAmountLabel();
  }
}

// Readiness can change while the shop is open, so it is polled for as long as the sequence runs.
// The button disappears without a video, whereas the amount label stays and only changes colour.
platform::Sequence ShopEvents::FollowVideoReadiness() {
  for (;;) {
    const bool ready = Orvex::AdvertisementManager::IsRewardedVideoReady();
    if (AnimatedButton* button = videoButton.get()) {
      button->gameObject()->SetActive(ready);
      button->interactable = ready;
    }
    if (auto* label = amountRewardVideoText.get())
      label->color = ready ? enabledColor : disabledColor;
    co_await platform::Wait(kVideoCheckSeconds);
  }
}

void ShopEvents::Close() {
  // The shop may have been opened from an offer that lacked coins. Check compares its price with
  // the balance again, so the offer underneath reflects coins bought here. The skip-level offer is
  // looked for only when no out-of-moves offer is found.
  if (GameObject* offer = GameObject::Find(OutOfMovesPopup::kObjectName)) {
    if (auto* popup = offer->GetComponent<OutOfMovesPopup>()) popup->Check();
  } else if (GameObject* skip = GameObject::Find(SkipLevelPopup::kObjectName)) {
    if (auto* popup = skip->GetComponent<SkipLevelPopup>()) popup->Check();
  }
  CloseMenu();
}

void ShopEvents::CloseMenu() {
  offers::CloseOwnPopup(*this);
}

void ShopEvents::UpdateCoinAmountLabel() {
  // Only a shop object that also carries UIShopPopupPlay has this extra label; the shared labels
  // are refreshed in either case.
  if (auto* play = gameObject()->GetComponent<UIShopPopupPlay>()) play->UpdateCoinAmountLabel();
  shop::RefreshCoinLabels();
}

void ShopEvents::ButtonClickAudio() {
  click_sound::Play();
}
