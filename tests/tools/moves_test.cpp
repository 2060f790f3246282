// The auto-player's reading of a board: which swaps the game takes and what each destroys at once.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board_view.h"
#include "moves.h"
#include "platform/random.h"

using autoplay::BoardView;
using autoplay::CellView;
using autoplay::ImmediatePieces;
using autoplay::LegalMoves;
using autoplay::LineThrough;
using autoplay::Swap;

namespace {

// One picture and one swap on it. The swap is row, column, row step, column step: {1, 2, -1, 0}
// moves the piece in row 1, column 2 up to row 0.
struct SwapCase {
  const char* what;
  std::vector<std::string> picture;
  Swap swap;
  int pieces;  // 0: the game swaps it back
};

class ImmediatePiecesTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(ImmediatePiecesTest, CountsWhatTheFirstPassDestroys) {
  const SwapCase& c = GetParam();
  const BoardView view = BoardView::FromText(c.picture);
  EXPECT_EQ(ImmediatePieces(view, c.swap), c.pieces) << c.what;
}

// The counts include what blasts add to the lines. For "a caught breaker's blast hits another
// breaker", the swap makes the top row r r- r g y|: three match, r- takes the rest of the row,
// which makes 5, and y| takes the two cells below it, which makes 7. A caged piece in a line is
// not counted, so that line gives 2. The crossed breakers meet at row 0, column 1: 4 cells of the
// row and 3 of the column, one shared, give 6. A chocolate counts 1 per pass whatever its layers,
// so c3 and c1 add 2 to a line of three.
INSTANTIATE_TEST_SUITE_P(
    Swaps, ImmediatePiecesTest,
    ::testing::Values(
        SwapCase{"a row of three", {"r r g r", "g b y b"}, {0, 2, 0, 1}, 3},
        SwapCase{"no line: swapped back", {"r g b y", "g b y r"}, {0, 0, 0, 1}, 0},
        SwapCase{"a line of five", {"r r g r r", "b g r y b"}, {0, 2, 1, 0}, 5},
        SwapCase{"the mover lands in a row of four", {"r r g r", "b y r b"}, {1, 2, -1, 0}, 4},
        SwapCase{"lines through both swapped cells", {"r r g g", "g g r r"}, {0, 2, 1, 0}, 6},
        SwapCase{"a column of three", {"r g b", "r b g", "g r b"}, {2, 0, 0, 1}, 3},
        SwapCase{"an L counts both lines", {"r r g r", "b g r b", "y b r g"}, {0, 2, 0, 1}, 5},
        SwapCase{"a chocolate does not move", {"r r c2 r", "g b y b"}, {0, 2, 0, 1}, 0},
        SwapCase{"a caged piece is not dragged", {"r r g* r", "g b y b"}, {0, 2, 0, 1}, 0},
        SwapCase{"a cage in a line breaks instead of its piece",
                 {"r* r g r", "g b y b"},
                 {0, 2, 0, 1},
                 2},
        SwapCase{"a matched piece destroys a marshmallow beside it",
                 {"r r g r", "g m y b"},
                 {0, 2, 0, 1},
                 4},
        SwapCase{"a rock candy of the colour is destroyed, another is not",
                 {"r r g r", "kr y kb y"},
                 {0, 2, 0, 1},
                 4},
        SwapCase{
            "each chocolate layer hit once per pass", {"r r g r", "c3 c1 y b"}, {0, 2, 0, 1}, 5},
        SwapCase{"a breaker in the line clears its column",
                 {"r r| g r", "g b y b", "b y b y"},
                 {0, 2, 0, 1},
                 5},
        SwapCase{"a caught breaker's blast hits another breaker",
                 {"r r- g r y|", "b y b y b", "y b y b y"},
                 {0, 2, 0, 1},
                 7},
        SwapCase{"rainbow with a marshmallow is no combo", {"@ m g", "g b y"}, {0, 0, 0, 1}, 0},
        SwapCase{
            "rainbow with a cookie clears its colour", {"@ r g r", "r b y b"}, {0, 0, 0, 1}, 4},
        SwapCase{"two breakers: a cross at the moved piece's new cell",
                 {"b| g- y b", "g b y g", "y b y b"},
                 {0, 0, 0, 1},
                 6},
        SwapCase{"two bombs: two squares", {"b+ g+ y b", "g b y g", "y b y b"}, {0, 0, 0, 1}, 6},
        SwapCase{"a collectible is never destroyed", {"r r g r", "$1 y b y"}, {0, 2, 0, 1}, 3},
        SwapCase{"a gingerbread matches by colour", {"R r g r", "g b y b"}, {0, 2, 0, 1}, 3}));

// Moving 0,2 right gives r r r in row 0; moving 1,1 down gives b b b in row 2; moving 1,2 down
// gives b b b in row 1. Each swap is named from its upper or left cell, and comparing vectors
// fixes the order as well.
TEST(LegalMovesTest, EachPairOnceAndOnlyTheOnesTheGameTakes) {
  const BoardView view = BoardView::FromText({"r r g r", "g b y b", "b y b y"});
  const auto moves = LegalMoves(view);
  std::vector<std::string> swaps;
  for (const auto& move : moves) swaps.push_back(move.swap.Text());
  EXPECT_EQ(swaps, (std::vector<std::string>{"0,2,right", "1,1,down", "1,2,down"}));
}

TEST(LegalMovesTest, ABoardWithoutAMoveHasNone) {
  const BoardView view = BoardView::FromText({"r g b y", "b y r g", "r g b y"});
  EXPECT_TRUE(LegalMoves(view).empty());
}

// The reds in columns 0 and 1 are not joined to the one in column 3 across the hole, and neither
// the hole nor the empty cell has a piece to swap.
TEST(LegalMovesTest, HolesAndEmptyCellsBreakLinesAndOfferNoSwap) {
  const BoardView view = BoardView::FromText({"r r # r", "g . y b"});
  EXPECT_TRUE(LegalMoves(view).empty());
}

// LegalMoves weighs every swap on one working copy of the picture and puts each swap back before
// the next: on pictures with every kind of piece, cages, holes and pieces on their way out, its
// list is the one of each swap weighed on its own.
TEST(LegalMovesTest, SwapsWeighedInARowCountWhatEachCountsAlone) {
  using autoplay::IsCombo;
  // The fixed seed makes the same 300 pictures on every run, so a failing round can be repeated.
  platform::RandomService random(5);
  // Rolls 0 to 9 give the special pieces and any higher roll a plain cookie, so cookies dominate
  // and lines can form. The rainbow and the marshmallow ignore the colour; chocolate and
  // collectibles take the same small number as their argument.
  const auto kindOf = [&](int roll, int colour) {
    switch (roll) {
      case 0:
        return kinds::ColumnBreaker(colour);
      case 1:
        return kinds::RowBreaker(colour);
      case 2:
        return kinds::BombBreaker(colour);
      case 3:
        return kinds::XBreaker(colour);
      case 4:
        return ITEM_TYPE::COOKIE_RAINBOW;
      case 5:
        return ITEM_TYPE::MARSHMALLOW;
      case 6:
        return kinds::Chocolate(colour);
      case 7:
        return kinds::RockCandy(colour);
      case 8:
        return kinds::Gingerbread(colour);
      case 9:
        return kinds::Collectible(colour);
      default:
        return kinds::Cookie(colour);
    }
  };
  int moves = 0, combos = 0;
  for (int round = 0; round < 300; ++round) {
    BoardView view(6, 7);
    for (int i = 0; i < view.rows(); ++i) {
      for (int j = 0; j < view.columns(); ++j) {
        const int roll = random.Range(0, 40);
        if (roll == 0) continue;  // no cell
        view.at(i, j).cell = true;
        if (roll == 1) continue;  // an empty cell
        // Rolls 0 and 1 are used up by the hole and the empty cell, so subtracting 2 starts the
        // piece kinds at 0.
        view.Place(i, j, kindOf(roll - 2, random.Range(1, 4)));
        if (random.Range(0, 15) == 0) {
          view.at(i, j).caged = true;
          // Set by hand together with the cage, because the rule below asks only about movable and
          // never about caged.
          view.at(i, j).movable = false;
        }
        view.at(i, j).destroying = random.Range(0, 20) == 0;
      }
    }
    // Kept to show at the end of the round that neither way of weighing left a swap behind in the
    // picture.
    const BoardView before = view;
    std::vector<std::string> alone, inARow;
    for (int i = 0; i < view.rows(); ++i) {
      for (int j = 0; j < view.columns(); ++j) {
        // Right and down reach each neighbouring pair exactly once, from its left or upper cell.
        for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
          const Swap swap{i, j, di, dj};
          const int pieces = ImmediatePieces(view, swap);
          // The rule itself, on a copy: both pieces move, and they make a combo or, exchanged,
          // a line through one of the two cells.
          const CellView &a = std::as_const(view).at(i, j),
                         &b = std::as_const(view).at(i + di, j + dj);
          const bool combo = IsCombo(a.kind, b.kind);
          // A combo needs no line, so it stands as soon as both cells hold a piece that can move.
          bool stands = a.kind != ITEM_TYPE::NONE && b.kind != ITEM_TYPE::NONE && a.movable &&
                        b.movable && combo;
          if (!stands && a.kind != ITEM_TYPE::NONE && b.kind != ITEM_TYPE::NONE && a.movable &&
              b.movable) {
            BoardView after = view;
            // Only what travels with a piece is exchanged. Both cells exist and both pieces are
            // movable at this point, so those flags would be the same after an exchange.
            CellView &x = after.at(i, j), &y = after.at(i + di, j + dj);
            std::swap(x.kind, y.kind);
            std::swap(x.color, y.color);
            std::swap(x.matchable, y.matchable);
            std::swap(x.destroying, y.destroying);
            // Either piece may complete a line where it lands, so both cells are asked.
            stands = LineThrough(after, i, j) > 0 || LineThrough(after, i + di, j + dj) > 0;
          }
          // The count doubles as the verdict: it must be above 0 exactly when the rule lets the
          // swap stand, and 0 when the game would swap it back.
          ASSERT_EQ(pieces > 0, stands) << "round " << round << ", " << swap.Text();
          if (pieces == 0) continue;
          // Swap, combo flag and count go into one text, such as "0,2,right 3" or "0,0,right combo
          // 6", so a single comparison of the lists checks all three and the order too.
          alone.push_back(swap.Text() + (combo ? " combo " : " ") + std::to_string(pieces));
        }
      }
    }
    for (const auto& move : LegalMoves(view)) {
      inARow.push_back(move.swap.Text() + (move.combo ? " combo " : " ") +
                       std::to_string(move.pieces));
      ++moves;
      combos += move.combo;
    }
    ASSERT_EQ(inARow, alone) << "round " << round;
    ASSERT_EQ(view, before) << "weighing leaves the picture as it was";
  }
  // Without these two floors the test would also pass on pictures that offer next to nothing to
  // compare.
  EXPECT_GT(moves, 1000) << "the pictures tried must offer moves";
  EXPECT_GT(combos, 200) << "and combos among them";
}

// At 1,1 a row and a column of three cross and the answer is 3, not 5: one line's length is
// returned, not the sum. At 0,0 the runs are shorter than three, which gives 0 and not their
// length.
TEST(LineThroughTest, TheRowComesBeforeTheColumn) {
  const BoardView view = BoardView::FromText({"g r g", "r r r", "g r g"});
  EXPECT_EQ(LineThrough(view, 1, 1), 3);
  EXPECT_EQ(LineThrough(view, 0, 1), 3) << "the column through the top piece";
  EXPECT_EQ(LineThrough(view, 0, 0), 0);
}

// The first picture has a letter that stands for no piece, the second a row shorter than the one
// above. Both throw, so a slip in a test's picture cannot pass as some other board.
TEST(BoardViewTest, UnknownTokensAndRaggedRowsAreRefused) {
  EXPECT_THROW(BoardView::FromText({"r q"}), std::invalid_argument);
  EXPECT_THROW(BoardView::FromText({"r r", "r"}), std::invalid_argument);
}

}  // namespace
