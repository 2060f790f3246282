/*
 * Offers to skip the level for coins and leads on to the map, the lose popup or a shop. Check
 * shows the price and whether the balance covers it, while the click handlers act on it. Paying
 * and closing share the flag done_, so one popup ends in one way.
 */
#include "progress/skip_level_popup.h"

#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "map/popup_opener.h"
#include "map/scene_transition.h"
#include "platform/ui.h"
#include "progress/free_coins_popup.h"
#include "progress/offer_support.h"

int SkipLevelPopup::Price() {
  const Configure* configure = Configure::instance();
  return configure ? configure->skipLevelCost : 0;
}

void SkipLevelPopup::Start() {
  Check();
}

void SkipLevelPopup::Check() {
  const int price = Price();
  if (auto* label = costText.get()) label->text = std::to_string(price);
  offers::ShowAffordability(
      {payButton.get(), noCoinsText.get(), shopButtonsPanel.get(), noCoinsColor}, price);
}

void SkipLevelPopup::SkipLevelButtonClick() {
  if (done_) return;
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
  const int price = Price();
  // Tested before done_ is set: with a price of 100 and a balance of 80 the popup stays usable,
  // and the player can visit a shop and try again.
  if (offers::Balance() < price) return;
  done_ = true;
  if (AudioManager* audio = AudioManager::instance()) audio->CoinPayAudio();
  if (!offers::Pay(price)) return;
  // The win is saved before the fade leaves the play scene and its board.
  if (Board* board = offers::FindBoard()) board->SaveLevelInfo();
  if (Configure* configure = Configure::instance()) {
    const LevelLoader* loader = LevelLoader::instance();
    // Skipping level 12 asks the map to open the popup of level 13; without a loader it is level
    // 1.
    configure->autoPopup = (loader ? loader->level : 0) + 1;
  }
  if (SceneTransition* fade = sceneTransition.get()) fade->PerformTransition();
}

void SkipLevelPopup::CloseButtonClick() {
  if (done_) return;
  done_ = true;
  offers::CloseOwnPopup(*this);
  if (PopupOpener* lose = losePopup.get()) lose->OpenPopup();
}

// The shop handlers leave done_ alone, so the offer can still be paid or closed afterwards.
void SkipLevelPopup::FreeShopButtonClick() {
  offers::OpenUnlessOpen(freeShopPopup.get());
}

void SkipLevelPopup::ClassicShopButtonClick() {
  offers::OpenUnlessOpen(classicShopPopup.get());
}
