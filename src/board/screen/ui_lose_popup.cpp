/*
 * Fills the price and balance labels at start, then leaves everything to four button handlers.
 * Exit and replay share one path that ends in the fade to the map, and differ in whether autoPopup
 * is written first. The two paid handlers keep one order: test the done_ latch, compare the
 * balance with the price, set the latch, pay, then deliver what was bought.
 */
#include "board/screen/ui_lose_popup.h"

#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "framework/core/rate_manager.h"
#include "map/animated_button.h"
#include "map/popup_opener.h"
#include "map/scene_transition.h"
#include "platform/ui.h"
#include "progress/offer_support.h"

namespace {

int CurrentLevel() {
  const LevelLoader* loader = LevelLoader::instance();
  return loader ? loader->level : 0;
}

AudioManager* Audio() {
  return AudioManager::instance();
}

}  // namespace

void UILosePopup::Start() {
  RefreshCoins();
  // Without Configure both labels read 0, the same price the click handlers then work with.
  const Configure* configure = Configure::instance();
  if (auto* label = keepCost.get()) {
    label->text = std::to_string(configure ? configure->keepPlayingCost : 0);
  }
  if (auto* label = skipCost.get()) {
    label->text = std::to_string(configure ? configure->skipLevelCost : 0);
  }
  Orvex::RateManager::TryToShowRate();
}

void UILosePopup::RefreshCoins() {
  if (auto* label = coinText.get()) label->text = std::to_string(offers::Balance());
}

void UILosePopup::OpenShop() {
  offers::OpenUnlessOpen(shopPopup.get());
}

void UILosePopup::ExitButtonClick(AnimatedButton* animatedButton) {
  if (animatedButton) animatedButton->interactable = false;
  if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
  if (SceneTransition* fade = toMap.get()) fade->PerformTransition();
}

void UILosePopup::ReplayButtonClick(AnimatedButton* animatedButton) {
  // Written before the shared exit path starts the transition, so the value is in place by the
  // time the map reads it.
  if (Configure* configure = Configure::instance()) configure->autoPopup = CurrentLevel();
  ExitButtonClick(animatedButton);
}

void UILosePopup::SkipButtonClick() {
  if (done_) return;
  if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
  const Configure* configure = Configure::instance();
  const int price = configure ? configure->skipLevelCost : 0;
  // With a balance of 8 and a price of 10 the shop opens and done_ stays false, so the button can
  // be pressed again after a purchase.
  if (offers::Balance() < price) {
    OpenShop();
    return;
  }
  done_ = true;
  if (AudioManager* audio = Audio()) audio->CoinPayAudio();
  if (!offers::Pay(price)) return;
  RefreshCoins();
  // Without a board nothing is saved, but autoPopup and the fade still go ahead. On level 7
  // autoPopup becomes 8.
  if (Board* board = offers::FindBoard()) board->SaveLevelInfo();
  if (Configure* settings = Configure::instance()) settings->autoPopup = CurrentLevel() + 1;
  if (SceneTransition* fade = toMap.get()) fade->PerformTransition();
}

void UILosePopup::KeepButtonClick() {
  if (done_) return;
  if (AudioManager* audio = Audio()) audio->ButtonClickAudio();
  const Configure* configure = Configure::instance();
  const int price = configure ? configure->keepPlayingCost : 0;
  if (offers::Balance() < price) {
    OpenShop();
    return;
  }
  // Looked up before done_ is set and before Pay, so no Gems are spent when there is no board to
  // receive the moves.
  Board* board = offers::FindBoard();
  if (!board) return;
  done_ = true;
  if (AudioManager* audio = Audio()) audio->CoinPayAudio();
  if (!offers::Pay(price)) return;
  RefreshCoins();
  offers::ContinueWithMoves(*board, 5);
  offers::ClosePopupNamed(kObjectName);
}
