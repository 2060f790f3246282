#pragma once
// UIBoosterPopup: the purchase popup of one booster kind, opened when the player taps a booster
// with no stock: the five in-game boosters of the booster bar and the three begin boosters of the
// level popup. Package 1 and 2 buy the configured amounts for Gems (the shop opens when they are
// short); a rewarded video gives one. A bought in-game booster is armed at once; a bought begin
// booster is selected in the level popup. A second purchase within 1 s of the first is ignored.
//
// While enabled the popup observes "UpdateUI" and shows the balance again.

#include <atomic>

#include "board/board_types.h"
#include "framework/ads/advertisement_manager.h"
#include "framework/core/message_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class PopupOpener;

class UIBoosterPopup : public platform::Component {
 public:
  static constexpr float kPurchaseGuardSeconds = 1.0f;
  static constexpr float kBalanceCheckSeconds = 0.2f;
  // "You have # gems": the balance takes the hashes' place.
  static constexpr const char* kBalanceKey = "booster.balance";

  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
  platform::Ref<platform::Text> cost1, currentCoins;
  bool clicking = false;
  platform::Ref<PopupOpener> freeShopPopup, classicShopPopup;

  // Saves the player's stock of a booster (also the booster bar's, as one is used).
  static void SaveStock(BOOSTER_TYPE type, int stock);

  // Laid over a button (its parent) while the balance is 0 or less; that button is then off.
  platform::Ref<platform::GameObject> disableButtonSprite;
  Orvex::RewardedAdCallback currentRewardEventHandler;
  std::atomic<bool> rewardReceived{false};

  void BuyButtonClick(int package);
  void ShowVideoReward();
  void CloseButtonClick();
  void FreeShopButtonClick();
  void ClassicShopButtonClick();
  void ButtonClickAudio();

  void AddReward(Orvex::AdResult result, const std::string& type, double amount);

  // Price and amount of a package of a booster kind; 0 and 0 for an unknown package or kind.
  static int PackagePrice(BOOSTER_TYPE type, int package);
  static int PackageAmount(int package);
  // The template and the open popup's object name of a booster kind.
  static const char* TemplateName(BOOSTER_TYPE type);
  static std::string ObjectName(BOOSTER_TYPE type);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdateUI(Orvex::Message& message);
  void ShowBalance();
  Orvex::MessageObserver Observer();
  platform::Sequence ReleaseClicking();
  platform::Sequence WatchBalance();
  platform::Sequence PayOutReward();
  // Stock of the booster set to amount; the booster armed or selected and the popup closed.
  void Deliver(int amount, bool bought);
  bool delivered_ = false;
};
