/*
 * Carries one paid offer from its price label to a single outcome, bought or declined. Start shows
 * price and affordability through Check; KeepButtonClick works both out again, takes the coins and
 * hands the board its moves, while ClosePopUp tells the board that the player declined. Both set
 * done_, so whichever comes first locks out the other and repeated clicks.
 */
#include "progress/out_of_moves_popup.h"

#include <algorithm>
#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "map/animated_button.h"
#include "map/popup_opener.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progress/free_coins_popup.h"
#include "progress/offer_support.h"

int OutOfMovesPopup::Price() {
  const Configure* configure = Configure::instance();
  const Board* board = offers::FindBoard();
  if (!configure || configure->keepPlayingValues.empty()) return 0;
  const int made = board ? board->keepPlayingCount : 1;
  // With three prices, the first offer takes index 0 and the fifth takes index 2, the last price.
  // An empty list has returned above, since clamp needs an upper bound of at least 0 here.
  const int index =
      std::clamp(made - 1, 0, static_cast<int>(configure->keepPlayingValues.size()) - 1);
  return configure->keepPlayingValues[static_cast<size_t>(index)];
}

void OutOfMovesPopup::Start() {
  Check();
}

void OutOfMovesPopup::Check() {
  const int price = Price();
  if (auto* label = costText.get()) label->text = std::to_string(price);
  offers::ShowAffordability(
      {payButton.get(), noCoinsText.get(), shopButtonsPanel.get(), noCoinsColor}, price);
}

void OutOfMovesPopup::KeepButtonClick() {
  if (done_) return;
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
  // Looked up before any coins go, so no payment is taken without a board to receive the moves.
  Board* board = offers::FindBoard();
  if (!board) return;
  const int price = Price();
  if (offers::Balance() < price) return;
  done_ = true;
  if (AudioManager* audio = AudioManager::instance()) audio->CoinPayAudio();
  if (!offers::Pay(price)) return;
  offers::ContinueWithMoves(*board, kMovesAfterPurchase);
  platform::Log::Info("Close Pop");
  offers::CloseOwnPopup(*this);
}

void OutOfMovesPopup::ClosePopUp() {
  if (done_) return;
  done_ = true;
  if (Board* board = offers::FindBoard()) {
    board->DeclineMoreMoves();
  }
  offers::CloseOwnPopup(*this);
}

void OutOfMovesPopup::FreeShopButtonClick() {
  offers::OpenUnlessOpen(freeShopPopup.get());
}

void OutOfMovesPopup::ClassicShopButtonClick() {
  offers::OpenUnlessOpen(classicShopPopup.get());
}
