/*
 * Leads two routes, coins and a rewarded video, to the same payout in GiveMoves. Start builds the
 * video callback and starts two sequences: one keeps the video button covered until a video is
 * ready, the other waits for the reward flag that AddReward sets. The coin route calls GiveMoves
 * directly after Pay. A reward that finds the popup gone goes to PayVideoMoves instead, which
 * works without an instance.
 */
#include "progress/out_of_moves_popup2.h"

#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "map/popup_opener.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "progress/offer_support.h"

namespace {

int FirstPrice() {
  const Configure* configure = Configure::instance();
  return configure && !configure->keepPlayingValues.empty() ? configure->keepPlayingValues[0] : 0;
}

}  // namespace

void OutOfMovesPopup2::Start() {
  if (auto* label = costText.get()) label->text = std::to_string(FirstPrice());
  currentRewardEventHandler = offers::RewardHandler(*this, PayVideoMoves);
  StartSequence(WatchVideoReady());
  StartSequence(PayOutReward());
}

platform::Sequence OutOfMovesPopup2::WatchVideoReady() {
  while (!Orvex::AdvertisementManager::IsRewardedVideoReady()) {
    if (auto* overlay = videoButtonDisabled.get()) overlay->SetActive(true);
    co_await platform::NextFrame();
  }
  if (auto* overlay = videoButtonDisabled.get()) overlay->SetActive(false);
}

platform::Sequence OutOfMovesPopup2::PayOutReward() {
  for (;;) {
    co_await platform::EndOfFrame();
    // Reading and clearing the flag is one atomic step, so one mark pays once and a mark set from
    // another thread in between is not wiped out.
    if (rewardReceived.exchange(false)) {
      GiveMoves();
    }
  }
}

void OutOfMovesPopup2::AddReward(Orvex::AdResult result, const std::string&, double) {
  if (result == Orvex::AdResult::Rewarded) rewardReceived = true;
}

void OutOfMovesPopup2::GiveMoves() {
  if (done_) return;
  Board* board = offers::FindBoard();
  if (!board) return;
  done_ = true;
  offers::ContinueWithMoves(*board, kMovesAfterPurchase);
  platform::Log::Info("Close Pop");
  offers::CloseOwnPopup(*this);
}

void OutOfMovesPopup2::PayVideoMoves() {
  Board* board = offers::FindBoard();
  if (!board || board->IsLevelCompleted() || board->moveLeft <= 0) {
    platform::Log::Info("the video's moves came after the level ended; nothing to give");
    return;
  }
  // Adds to what is left now, as the player may have moved on since the offer: 2 left become 2 + 7
  // - 2 = 7, and 4 left become 9.
  const int moves = board->moveLeft + kMovesAfterPurchase - 2;  // five more
  // Only a board that waits for a swap can be handed play again; in the middle of a turn just the
  // move count changes.
  if (board->state == GAME_STATE::WAITING_USER_SWAP) {
    offers::ContinueWithMoves(*board, moves);
  } else {
    board->SetMovesDuringTurn(moves);
  }
}

void OutOfMovesPopup2::KeepButtonClick() {
  if (done_) return;
  ButtonClickAudio();
  const int price = FirstPrice();
  if (offers::Balance() < price) {
    ClassicShopButtonClick();
    return;
  }
  // GiveMoves does nothing without a board, so this is checked before the coins are taken.
  if (!offers::FindBoard()) return;
  if (AudioManager* audio = AudioManager::instance()) audio->CoinPayAudio();
  if (!offers::Pay(price)) return;
  // done_ must still be false here, or GiveMoves would return at once and the paid moves would be
  // lost.
  GiveMoves();
}

void OutOfMovesPopup2::ShowVideoButtonClick() {
  if (done_) return;
  Orvex::AdvertisementManager::ShowRewardedVideo(currentRewardEventHandler);
}

void OutOfMovesPopup2::ClosePopUp() {
  if (done_) return;
  done_ = true;
  if (Board* board = offers::FindBoard()) {
    board->DeclineMoreMoves();
  }
  offers::CloseOwnPopup(*this);
}

void OutOfMovesPopup2::ClassicShopButtonClick() {
  offers::OpenUnlessOpen(classicShopPopup.get());
}

void OutOfMovesPopup2::ButtonClickAudio() {
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}
