#pragma once
// The swaps a player can make on a board picture and what each destroys at once.
//
// A swap is legal when the game takes it: both pieces are movable neighbours, and after the
// exchange a line of three or more runs through one of the two cells, or the pair is a combo (a
// rainbow with a plain cookie, a breaker or a rainbow; two breakers). Any other swap is swapped
// back by the game and costs no move.
//
// The immediate result of a swap is the number of pieces its first resolution pass destroys: the
// lines it makes, or the combo's area, with every breaker caught going off in turn, and the
// marshmallows, chocolate layers and rock candies the destroyed pieces damage. Every such piece
// scores the same in that pass, so this count orders swaps by the score they make at once. It
// is an estimate: a rainbow caught in a blast clears a colour the game draws at random, which is
// counted as the rainbow alone.

#include <string>
#include <vector>

#include "board_view.h"

namespace autoplay {

// The piece at (i, j) dragged one cell towards (di, dj).
struct Swap {
  int i = 0, j = 0;
  int di = 0, dj = 0;

  // "I,J,DIR" as the play command's --swap takes it (DIR up, down, left or right).
  std::string Text() const;
  bool operator==(const Swap&) const = default;
};

struct Move {
  Swap swap;
  bool combo = false;  // two special pieces (or a rainbow and a piece) meet
  int pieces = 0;      // pieces the first resolution pass destroys (estimate, see above)
};

// Every legal swap, each pair of cells once (the upper or left piece is the one dragged), in cell
// order of the dragged piece, right before down.
std::vector<Move> LegalMoves(const BoardView& view);
// The pieces the game's line search finds through the cell: its row run when that has three or
// more, else its column run when that has, else 0.
int LineThrough(const BoardView& view, int i, int j);
// What the swap destroys at once; 0 when the game would swap it back.
int ImmediatePieces(const BoardView& view, const Swap& swap);
// The combo rule of the game for the dragged piece's and its partner's kinds.
bool IsCombo(ITEM_TYPE moved, ITEM_TYPE other);

}  // namespace autoplay
