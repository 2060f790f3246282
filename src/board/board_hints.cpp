// Hints: the checker that counts idle seconds before showing a possible move.

#include "board/board.h"
#include "board/configure.h"

platform::Sequence Board::CheckHint() {
  // One checker at a time.
  if (++checkHintCall > 1) {
    --checkHintCall;
    co_return;
  }
  const Configure* configure = Configure::instance();
  if (!configure || !configure->showHint || moveLeft < 1) {
    --checkHintCall;
    co_return;
  }
  // The idle countdown, the hint search and the no-move reshuffle are added here with the hint
  // display.
  --checkHintCall;
}
