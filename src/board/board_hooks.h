#pragma once
// BoardHooks: where the turn loop hands over to features that live outside it: the play HUD, the
// level end (win, lose, offers, praise), the hint checker, the in-game boosters and the gingerbread
// turn. The feature that owns a hook sets it when it attaches to the board (the play HUD and the
// booster bar when the play screen builds them, the level end, hints and gingerbread through the
// board's Connect functions); tests set them to watch the turn loop's decisions.
//
// Every hook may be empty. An empty hook does nothing, and one that answers answers false, so the
// turn loop runs to completion without the feature: a finished turn simply unlocks input.

#include <functional>

class Item;

struct BoardHooks {
  // [SECTION] Play HUD.
  std::function<void(bool effect)> decreaseMoves;     // UITop.DecreaseMoves after a move was spent
  std::function<void(int score)> updateScore;         // UITop.UpdateProgressBar + UpdateScoreAmount
  std::function<void(int order)> updateTargetAmount;  // UITarget.UpdateTargetAmount (slot 1-4)

  // [SECTION] Level end.
  std::function<void()> offerMoreMoves;      // the out-of-moves offer (2 moves left, not won)
  std::function<void()> winOrLose;           // no move left: win or lose popup
  std::function<void()> preWinAutoPlay;      // won with moves left: the moves become specials
  std::function<void()> showInspiringPopup;  // praise after a long cascade

  // [SECTION] Hints (the checker itself is Board::CheckHint).
  std::function<void()> hideHint;  // stop the wiggle of the current hint
  std::function<void()> showHint;  // restart the hint display

  // [SECTION] Boosters and gingerbread.
  std::function<void(Item* touched)> destroyBoosterItems;  // a press while a booster is armed
  std::function<void()> boosterApplied;   // Booster.BoosterComplete once the armed booster went off
  std::function<bool()> moveGingerbread;  // true when the board has gingerbreads that climbed
  std::function<bool()> generateGingerbread;  // true when a gingerbread was placed
};
