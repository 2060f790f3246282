/*
 * Sells one booster kind or gives one for a watched video, with both routes ending in Deliver. A
 * purchase goes from BuyButtonClick through the price check and offers::Pay straight to Deliver,
 * while a video reward is only flagged in rewardReceived and taken up by the PayOutReward loop at
 * the end of a frame. The delivered_ flag is shared by both routes, so one popup hands out its
 * goods at most once. Start must run before a video is asked for, because it builds the reward
 * handler and starts the loops.
 */
#include "progress/ui_booster_popup.h"

#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/screen/booster.h"
#include "framework/localization/localization_manager.h"
#include "framework/localization/localized_text.h"
#include "map/animated_button.h"
#include "map/map_scene.h"
#include "map/popup_opener.h"
#include "map/ui_level_popup.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "progress/free_coins_popup.h"
#include "progress/game_data.h"
#include "progress/offer_support.h"

using platform::GameObject;

namespace {

// Values 1 to 5 are armed on the booster bar by Deliver; the range relies on the numeric order of
// BOOSTER_TYPE, so renumbering the enum changes the route taken.
bool IsInGame(BOOSTER_TYPE type) {
  const int v = static_cast<int>(type);
  return v >= 1 && v <= 5;
}

// Values 6 to 8 go to the level popup's three slots.
bool IsBegin(BOOSTER_TYPE type) {
  const int v = static_cast<int>(type);
  return v >= 6 && v <= 8;
}

// The search resumes behind the inserted number. With balance 120, "You have # gems" has its hash
// at index 9, becomes "You have 120 gems", and the next search starts at index 12.
std::string ReplaceHashes(std::string text, int balance) {
  const std::string value = std::to_string(balance);
  for (size_t at = text.find('#'); at != std::string::npos;
       at = text.find('#', at + value.size())) {
    text.replace(at, 1, value);
  }
  return text;
}

}  // namespace

// [SECTION] Kinds, prices and names.

int UIBoosterPopup::PackageAmount(int package) {
  const Configure* configure = Configure::instance();
  if (!configure) return 0;
  return package == 1 ? configure->package1Amount : package == 2 ? configure->package2Amount : 0;
}

// A missing Configure also gives 0, so a caller cannot tell an unknown package from absent
// settings.
int UIBoosterPopup::PackagePrice(BOOSTER_TYPE type, int package) {
  const Configure* c = Configure::instance();
  if (!c || (package != 1 && package != 2)) return 0;
  const bool first = package == 1;
  switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      return first ? c->singleBreakerCost1 : c->singleBreakerCost2;
    case BOOSTER_TYPE::COLUMN_BREAKER:
      return first ? c->columnBreakerCost1 : c->columnBreakerCost2;
    case BOOSTER_TYPE::ROW_BREAKER:
      return first ? c->rowBreakerCost1 : c->rowBreakerCost2;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      return first ? c->rainbowBreakerCost1 : c->rainbowBreakerCost2;
    case BOOSTER_TYPE::OVEN_BREAKER:
      return first ? c->ovenBreakerCost1 : c->ovenBreakerCost2;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
      return first ? c->beginFiveMovesCost1 : c->beginFiveMovesCost2;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
      return first ? c->beginRainbowCost1 : c->beginRainbowCost2;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
      return first ? c->beginBombBreakerCost1 : c->beginBombBreakerCost2;
    default:
      return 0;
  }
}

const char* UIBoosterPopup::TemplateName(BOOSTER_TYPE type) {
  switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      return "SingleBoosterPopup";
    case BOOSTER_TYPE::COLUMN_BREAKER:
      return "ColumnBoosterPopup";
    case BOOSTER_TYPE::ROW_BREAKER:
      return "RowBoosterPopup";
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      return "RainbowBoosterPopup";
    case BOOSTER_TYPE::OVEN_BREAKER:
      return "OvenBoosterPopup";
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
      return "BeginBooster1Popup";
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
      return "BeginBooster2Popup";
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
      return "BeginBooster3Popup";
    default:
      return "";
  }
}

// The open popup is found by this name, for example "RowBoosterPopup(Clone)", so it must stay in
// step with TemplateName.
std::string UIBoosterPopup::ObjectName(BOOSTER_TYPE type) {
  return std::string(TemplateName(type)) + "(Clone)";
}

// Takes the whole new stock, not an increase. Without GameData or for an unlisted kind nothing is
// saved and the caller is not told.
void UIBoosterPopup::SaveStock(BOOSTER_TYPE type, int stock) {
  GameData* data = GameData::instance();
  if (!data) return;
  switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      data->SaveSingleBreaker(stock);
      break;
    case BOOSTER_TYPE::COLUMN_BREAKER:
      data->SaveColumnBreaker(stock);
      break;
    case BOOSTER_TYPE::ROW_BREAKER:
      data->SaveRowBreaker(stock);
      break;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      data->SaveRainbowBreaker(stock);
      break;
    case BOOSTER_TYPE::OVEN_BREAKER:
      data->SaveOvenBreaker(stock);
      break;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
      data->SaveBeginFiveMoves(stock);
      break;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
      data->SaveBeginRainbow(stock);
      break;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
      data->SaveBeginBombBreaker(stock);
      break;
    default:
      break;
  }
}

// [SECTION] Lifecycle.

void UIBoosterPopup::Start() {
  if (auto* label = cost1.get()) label->text = std::to_string(PackagePrice(booster, 1));
  ShowBalance();
  // Copied into a local so that the save function captures the kind by value and does not reach
  // into the popup for it.
  const BOOSTER_TYPE kind = booster;
  currentRewardEventHandler = offers::RewardHandler(*this, [kind] { SaveStock(kind, 1); });
  StartSequence(PayOutReward());
  StartSequence(WatchBalance());
}

// Built anew for adding and for removing; both must name the same object and method for the
// removal to match the registration.
Orvex::MessageObserver UIBoosterPopup::Observer() {
  return Orvex::MessageObserver::Of(this, &UIBoosterPopup::OnUpdateUI);
}

void UIBoosterPopup::OnEnable() {
  Orvex::MessageManager::main().AddObserver("UpdateUI", Observer());
}

void UIBoosterPopup::OnDisable() {
  Orvex::MessageManager::main().RemoveObserver("UpdateUI", Observer());
}

void UIBoosterPopup::OnUpdateUI(Orvex::Message&) {
  ShowBalance();
}

void UIBoosterPopup::ShowBalance() {
  if (auto* label = currentCoins.get()) {
    Orvex::LocalizedText::SetPlain(
        *label, ReplaceHashes(Orvex::LocalizationManager::GetLocalizedValue(kBalanceKey),
                              offers::Balance()));
  }
}

platform::Sequence UIBoosterPopup::WatchBalance() {
  for (;;) {
    // Checked again on each round, so the cover and the button follow a balance that changes while
    // the popup is open. A balance of exactly 0 already counts as broke.
    const bool broke = offers::Balance() <= 0;
    if (GameObject* cover = disableButtonSprite.get()) {
      cover->SetActive(broke);
      GameObject* parent = cover->parent();
      if (auto* button = parent ? parent->GetComponent<AnimatedButton>() : nullptr) {
        button->interactable = !broke;
      }
    }
    co_await platform::Wait(kBalanceCheckSeconds);
  }
}

// [SECTION] Buying.

platform::Sequence UIBoosterPopup::ReleaseClicking() {
  co_await platform::Wait(kPurchaseGuardSeconds);
  clicking = false;
}

void UIBoosterPopup::BuyButtonClick(int package) {
  if (clicking || delivered_) return;
  // Set before the balance is compared, so a press that only opens the shop, or whose payment
  // fails, also blocks further presses until ReleaseClicking has waited out the guard time.
  clicking = true;
  StartSequence(ReleaseClicking());
  const int price = PackagePrice(booster, package);
  const int amount = PackageAmount(package);
  // A balance equal to the price is enough: 10 against a price of 10 goes on to Pay, 9 opens the
  // shop.
  if (offers::Balance() < price) {
    offers::OpenUnlessOpen(classicShopPopup.get());
    return;
  }
  if (!offers::Pay(price)) return;
  if (AudioManager* audio = AudioManager::instance()) audio->CoinPayAudio();
  Deliver(amount, /*bought=*/true);
}

void UIBoosterPopup::ShowVideoReward() {
  if (delivered_) return;
  Orvex::AdvertisementManager::ShowRewardedVideo(currentRewardEventHandler);
}

// Only raises a flag; stock and scene objects are left to PayOutReward, which runs as a sequence
// of the popup.
void UIBoosterPopup::AddReward(Orvex::AdResult result, const std::string&, double) {
  if (result == Orvex::AdResult::Rewarded) rewardReceived = true;
}

platform::Sequence UIBoosterPopup::PayOutReward() {
  for (;;) {
    co_await platform::EndOfFrame();
    // The exchange reads and clears the flag in one step, so one raised flag leads to one Deliver
    // call.
    if (rewardReceived.exchange(false)) Deliver(1, /*bought=*/false);
  }
}

void UIBoosterPopup::Deliver(int amount, bool bought) {
  if (delivered_) return;
  // Set before anything is saved or closed, so a second call during the steps below returns at
  // once.
  delivered_ = true;
  SaveStock(booster, amount);
  if (IsInGame(booster)) {
    if (Booster* bar = Booster::instance()) {
      bar->ShowStock(booster, amount);
      bar->ActiveBooster(booster);
    }
    offers::CloseOwnPopup(*this);
    if (Board* board = offers::FindBoard()) board->ResumeAfterPopup();
    return;
  }
  if (!IsBegin(booster)) return;
  // Maps the enum values 6, 7 and 8 to the level popup's slots 1, 2 and 3.
  const int slot = static_cast<int>(booster) - 5;
  if (GameObject* object = GameObject::Find(MapScene::kLevelPopupName)) {
    if (auto* levelPopup = object->GetComponent<UILevelPopup>()) {
      platform::Ref<platform::Text> number = slot == 1   ? levelPopup->number1
                                             : slot == 2 ? levelPopup->number2
                                                         : levelPopup->number3;
      platform::Ref<GameObject> add = slot == 1   ? levelPopup->add1
                                      : slot == 2 ? levelPopup->add2
                                                  : levelPopup->add3;
      // Only a purchase writes the number label; after a video the label keeps its text and just
      // the add mark is hidden.
      if (bought) {
        if (auto* label = number.get()) label->text = std::to_string(amount);
      }
      if (auto* mark = add.get()) mark->SetActive(false);
      levelPopup->BeginBoosterClick(slot);
    }
  }
  // Reached even when no level popup was found, so the popup closes and the map's coin label is
  // refreshed in either case.
  offers::ClosePopupNamed(ObjectName(booster));
  if (GameObject* map = GameObject::Find("MapScene")) {
    if (auto* scene = map->GetComponent<MapScene>()) scene->UpdateCoinAmountLabel();
  }
}

void UIBoosterPopup::CloseButtonClick() {
  ButtonClickAudio();
  if (Board* board = offers::FindBoard()) board->ResumeAfterPopup();
  offers::CloseOwnPopup(*this);
}

void UIBoosterPopup::FreeShopButtonClick() {
  offers::OpenUnlessOpen(freeShopPopup.get());
}

void UIBoosterPopup::ClassicShopButtonClick() {
  offers::OpenUnlessOpen(classicShopPopup.get());
}

void UIBoosterPopup::ButtonClickAudio() {
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}
