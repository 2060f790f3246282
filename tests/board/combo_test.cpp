// Combos of two swapped special pieces and the rainbow's colour-wide clears.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/game_object.h"

using scenario::Filler;
using scenario::Level;
using scenario::Play;
using Picture = std::vector<std::string>;

namespace {

// ------------------------------------------------------------------ breaker combos

struct BreakerCombo {
  // Becomes the suffix of the test's name, so it must be unique in the list and hold just letters,
  // digits or underscores, as GoogleTest requires.
  const char* name;
  const char* moved;    // token at (4, 2), dragged onto (4, 3)
  const char* partner;  // token at (4, 3)
  Picture blast;        // pieces whose destruction starts before the first fall
};

// Each value runs as its own test on a fresh board, so no combo sees what another left behind.
class BreakerComboArea : public ::testing::TestWithParam<BreakerCombo> {};

// Plays the swap through a real drag, so the swap, the choice of combo and the explosion are all
// exercised, then compares the whole picture. A blast that is one cell too large fails just like
// one that is too small.
TEST_P(BreakerComboArea, ClearsExactlyItsArea) {
  const BreakerCombo& combo = GetParam();
  Play play({.items = Filler(8, 7, {{{4, 2}, combo.moved}, {{4, 3}, combo.partner}})});
  ASSERT_TRUE(play.started());
  // Read before the drag, because the check below is about the difference and not about how many
  // moves the level gives.
  const int movesBefore = play.board().moveLeft;
  const Picture blast = play.Blast([&] { play.Drag(4, 2, 4, 3); });
  EXPECT_EQ(blast, combo.blast);
  EXPECT_EQ(play.board().moveLeft, movesBefore - 1) << "a combo is a move";
  // Read after Blast has returned. The combo has to hand the board back: waiting for a swap and
  // with the input lock released, or the player could make no further move.
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(play.board().lockSwap);
}

// Picture rows are counted from 0, so the fifth string is row 4. The moved piece lands on (4, 3)
// and the partner on (4, 2). XAndX shows both centres in row 1, three rows up: (4, 2) gives column
// 5 (column -1 is off the board) and (4, 3) gives columns 0 and 6, hence "x . . . . x x".
INSTANTIATE_TEST_SUITE_P(
    Pairs, BreakerComboArea,
    ::testing::Values(
        // One cross at the moved piece's new cell; the partner column breaker does not explode
        // (column 2 stays).
        BreakerCombo{"ColumnAndColumn",
                     "o|",
                     "y|",
                     {"# # # # # # #", ". . . x . . .", ". . . x . . .", ". . . x . . .",
                      "x x x x x x x", ". . . x . . .", ". . . x . . .", ". . . x . . ."}},
        BreakerCombo{"RowAndColumn",
                     "o-",
                     "y|",
                     {"# # # # # # #", ". . . x . . .", ". . . x . . .", ". . . x . . .",
                      "x x x x x x x", ". . . x . . .", ". . . x . . .", ". . . x . . ."}},
        // Two overlapping squares side by side: a 3 x 4 block.
        BreakerCombo{"BombAndBomb",
                     "o+",
                     "y+",
                     {"# # # # # # #", ". . . . . . .", ". . . . . . .", ". x x x x . .",
                      ". x x x x . .", ". x x x x . .", ". . . . . . .", ". . . . . . ."}},
        // The diagonals through both cells, edge to edge.
        BreakerCombo{"XAndX",
                     "ox",
                     "yx",
                     {"# # # # # # #", "x . . . . x x", "x x . . x x .", ". x x x x . .",
                      ". . x x . . .", ". x x x x . .", "x x . . x x .", "x . . . . x x"}},
        // Row, column and both diagonals through the moved piece's new cell; the X partner
        // became a plain cookie and explodes no diagonal of its own ((3, 1) stays).
        BreakerCombo{"ColumnAndX",
                     "o|",
                     "yx",
                     {"# # # # # # #", "x . . x . . x", ". x . x . x .", ". . x x x . .",
                      "x x x x x x x", ". . x x x . .", ". x . x . x .", "x . . x . . x"}},
        // The moved piece may be the X: the same single explosion at its new cell.
        BreakerCombo{"XAndRow",
                     "ox",
                     "y-",
                     {"# # # # # # #", "x . . x . . x", ". x . x . x .", ". . x x x . .",
                      "x x x x x x x", ". . x x x . .", ". x . x . x .", "x . . x . . x"}},
        // The 3 x 3 square and both diagonals through the moved piece's new cell.
        BreakerCombo{"BombAndX",
                     "o+",
                     "yx",
                     {"# # # # # # #", "x . . . . . x", ". x . . . x .", ". . x x x . .",
                      ". . x x x . .", ". . x x x . .", ". x . . . x .", "x . . . . . x"}},
        BreakerCombo{"XAndBomb",
                     "ox",
                     "y+",
                     {"# # # # # # #", "x . . . . . x", ". x . . . x .", ". . x x x . .",
                      ". . x x x . .", ". . x x x . .", ". x . . . x .", "x . . . . . x"}},
        // A row breaker and a bomb: three full rows around the breaker's new cell.
        BreakerCombo{"RowAndBomb",
                     "o-",
                     "y+",
                     {"# # # # # # #", ". . . . . . .", ". . . . . . .", "x x x x x x x",
                      "x x x x x x x", "x x x x x x x", ". . . . . . .", ". . . . . . ."}},
        // A column breaker and a bomb: three full columns.
        BreakerCombo{"ColumnAndBomb",
                     "o|",
                     "y+",
                     {"# # # # # # #", ". . x x x . .", ". . x x x . .", ". . x x x . .",
                      ". . x x x . .", ". . x x x . .", ". . x x x . .", ". . x x x . ."}},
        // The bomb may be the moved piece: the breaker grows where it stands.
        BreakerCombo{"BombAndColumn",
                     "o+",
                     "y|",
                     {"# # # # # # #", ". x x x . . .", ". x x x . . .", ". x x x . . .",
                      ". x x x . . .", ". x x x . . .", ". x x x . . .", ". x x x . . ."}}),
    [](const ::testing::TestParamInfo<BreakerCombo>& info) { return info.param.name; });

// Follows the row breaker and bomb combo through its growth phase, which the area test can't see.
// The breaker is caught on the first frame it reports changing, watched until it starts to be
// destroyed, and the time between the two is compared with changingTime.
TEST(BigBreakerCombo, BreakerGrowsOverChangingTimeWhileTheBombIsAPlainCookie) {
  Play play({.items = Filler(8, 7, {{{4, 2}, "o-"}, {{4, 3}, "y+"}})});
  ASSERT_TRUE(play.started());
  // Both references are taken before the drag, since the swap moves the pieces to each other's
  // cells. A Ref tests false once its piece is gone, which the conditions below rely on.
  platform::Ref<Item> breaker = play.PieceAt(4, 2);
  platform::Ref<Item> bomb = play.PieceAt(4, 3);
  play.Drag(4, 2, 4, 3);
  ASSERT_TRUE(play.app().RunUntil([&] { return breaker && breaker->changing; }, 2));
  const double grewFrom = play.Now();
  EXPECT_EQ(bomb->type, ITEM_TYPE::COOKIE_6) << "the bomb became the plain cookie of its colour";
  EXPECT_EQ(breaker->effect, BREAKER_EFFECT::BIG_ROW_BREAKER);
  // The board state does not tell that a combo is running: it still reads as waiting for a swap,
  // and lockSwap alone is what holds input back here.
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(play.board().lockSwap) << "no input while the breaker grows";
  float largest = 0;
  // Samples the scale on each check and keeps the peak. The reference is tested first both times
  // because the piece may already be gone when the condition runs, and a vanished breaker counts
  // as the end of the growth just like one being destroyed.
  ASSERT_TRUE(play.app().RunUntil(
      [&] {
        if (breaker) largest = std::max(largest, breaker->transform().localScale.x);
        return !breaker || breaker->destroying;
      },
      2));
  const float changingTime = Configure::instance()->changingTime;
  // Three steps make 0.05 s, so a frame is about 0.017 s and the tolerance of 0.04 allows roughly
  // two frames of sampling error at the start and end.
  EXPECT_NEAR(play.Now() - grewFrom, changingTime, 0.04);
  EXPECT_NEAR(largest, 2.5f, 0.01f);
  EXPECT_TRUE(play.Settle());
}

// Calls ChangeToBig directly, with no swap and no partner. The effect is set by hand first, as it
// selects the three-row explosion that follows the growth.
TEST(BigBreakerCombo, ChangeToBigOnAGrowingPieceDoesNothing) {
  Play play({.items = Filler(8, 7, {{{4, 2}, "o-"}})});
  ASSERT_TRUE(play.started());
  platform::Ref<Item> breaker = play.PieceAt(4, 2);
  breaker->effect = BREAKER_EFFECT::BIG_ROW_BREAKER;
  const double start = play.Now();
  const Picture blast = play.Blast([&] {
    breaker->ChangeToBig();
    // The second call comes 0.1 s into the growth. If it restarted the growth, the blast would
    // come 0.1 s late, more than three times the 0.03 tolerance used below.
    play.Advance(0.1);
    breaker->ChangeToBig();  // must not restart the growth
  });
  // Row 2 staying whole and rows 3 to 5 going gives the area centred on the breaker's row 4.
  EXPECT_EQ(blast[2], ". . . . . . .");
  EXPECT_EQ(blast[3], "x x x x x x x");
  EXPECT_EQ(blast[4], "x x x x x x x");
  EXPECT_EQ(blast[5], "x x x x x x x");
  EXPECT_NEAR(play.BlastTime(4, 2) - start, Configure::instance()->changingTime, 0.03)
      << "the second call did not restart the growth";
  // Cells in two different rows and at opposite ends must start in the same instant. Comparing
  // times says something because the row checks above have already shown that both cells were
  // cleared.
  EXPECT_NEAR(play.BlastTime(4, 0), play.BlastTime(5, 6), 1e-9) << "one explosion";
}

struct WrongPair {
  const char* a;
  const char* b;
};

// The pairs are fed straight to the combo operations instead of being dragged, so each operation's
// own check of its two pieces is what is tested, not the code that picks a combo after a swap.
class ComboWithAnotherPair : public ::testing::TestWithParam<WrongPair> {};

// Each combo operation acts only on its own pair; a rainbow with a gingerbread, a marshmallow or
// a collectible is no combo at all.
TEST_P(ComboWithAnotherPair, DoesNothing) {
  Play play({.items = Filler(8, 7, {{{4, 2}, GetParam().a}, {{4, 3}, GetParam().b}})});
  ASSERT_TRUE(play.started());
  Item* a = play.PieceAt(4, 2);
  Item* b = play.PieceAt(4, 3);
  // The picture of the whole board is kept, so a change to any piece it shows is caught and not
  // just one to the two passed in.
  const std::string before = play.Picture();
  a->RainbowDestroy(a, b);
  a->TwoColRowBreakerDestroy(a, b);
  a->TwoBombBreakerDestroy(a, b);
  a->TwoXBreakerDestory(a, b);
  // Half a second of play gives an effect that starts with a delay time to show itself before the
  // board is compared.
  play.Advance(0.5);
  EXPECT_EQ(play.Picture(), before);
  EXPECT_EQ(play.board().destroyingItems, 0);
  EXPECT_FALSE(a->destroying);
  EXPECT_FALSE(b->destroying);
  // A colour clear that had begun would have queued its pieces here, so an empty list shows that
  // the rainbow operation did not start one.
  EXPECT_TRUE(play.board().sameColorList.empty());
}

// Rainbow pairs with a marshmallow and a collectible come in both orders, as either piece may be
// the one that was moved. The last three pairs hold no breaker or a single one, which is not
// enough for an operation that needs two.
INSTANTIATE_TEST_SUITE_P(Pairs, ComboWithAnotherPair,
                         ::testing::Values(WrongPair{"@", "m"}, WrongPair{"@", "yg"},
                                           WrongPair{"@", "$2"}, WrongPair{"$2", "@"},
                                           WrongPair{"m", "@"}, WrongPair{"o", "y"},
                                           WrongPair{"o+", "y"}, WrongPair{"o|", "m"}));

// Two column breakers are a valid pair for TwoColRowBreakerDestroy, which is why that one is not
// called here; the other operations must refuse them. A plain TEST may share the parameterized
// suite's name, because the instantiated tests are registered under the prefix "Pairs/".
TEST(ComboWithAnotherPair, MixedCombosIgnoreOtherKinds) {
  Play play({.items = Filler(8, 7, {{{4, 2}, "o|"}, {{4, 3}, "y|"}})});
  ASSERT_TRUE(play.started());
  Item* a = play.PieceAt(4, 2);
  Item* b = play.PieceAt(4, 3);
  a->ColRowBreakerAndBombBreakerDestroy(a, b);
  a->ColRowBreakerAndXBreakerDestroy(a, b);
  a->BombBreakerAndXBreakerDestroy(a, b);
  a->TwoBombBreakerDestroy(a, b);
  a->TwoXBreakerDestory(a, b);
  play.Advance(0.5);
  // Looks at changing as well as destroying, because the breaker and bomb combo begins by growing
  // a piece and destroys it later.
  EXPECT_FALSE(a->destroying || a->changing);
  EXPECT_FALSE(b->destroying || b->changing);
  // Some combos turn the partner into a plain cookie before exploding, so the types must be
  // unchanged too: a piece can be altered without being destroyed or growing.
  EXPECT_EQ(a->type, ITEM_TYPE::COOKIE_3_COLUMN_BREAKER);
  EXPECT_EQ(b->type, ITEM_TYPE::COOKIE_6_COLUMN_BREAKER);
}

// ------------------------------------------------------------------ rainbow colour clear

TEST(RainbowAndCookie, DestroysEveryPieceOfTheColourOneByOne) {
  // Orange (3) pieces: plain cookies, a gingerbread at (3, 4), a rock candy at (5, 6), a column
  // breaker at (6, 4) and a collectible numbered 3 at (7, 1), which stays.
  Play play(
      {.items = Filler(
           8, 7, {{{1, 1}, "@"}, {{3, 4}, "og"}, {{5, 6}, "or"}, {{6, 4}, "o|"}, {{7, 1}, "$3"}})});
  ASSERT_TRUE(play.started());
  // Held as a reference and not looked up again by cell, since the collectible may fall once
  // pieces below it are gone.
  platform::Ref<Item> collectible = play.PieceAt(7, 1);
  bool destroyingState = false;
  const Picture blast = play.Blast(
      [&] { play.Drag(1, 1, 1, 2); },
      [&] {
        // Latches the state while the blast is running. By the time Blast returns the board is
        // waiting for a swap again, so a check made afterwards could not see it.
        destroyingState = destroyingState || play.board().state == GAME_STATE::DESTROYING_ITEMS;
      });
  EXPECT_TRUE(destroyingState);
  // The rainbow, every orange piece and the column of the orange breaker; nothing else.
  EXPECT_EQ(blast, (Picture{"# # # # # # #", ". x x . x . .", "x . . . x . x", ". . . . x . .",
                            ". . x . x . .", "x . . . x . x", ". . . . x . .", ". . x . x . ."}));
  EXPECT_TRUE(collectible) << "a collectible ignores the colour clear";
  // The queue in cell order (the swapped cookie now stands at (1, 1)), 0.1 s apart; the
  // collectible takes its turn without being destroyed.
  const std::vector<std::pair<int, int>> queue = {{1, 2}, {2, 0}, {2, 6}, {3, 4}, {4, 2},
                                                  {5, 0}, {5, 6}, {6, 4}, {7, 2}};
  // Blast times are looked up by the cell a piece held before the drag. (1, 1) is therefore the
  // rainbow, though it was dragged away, and the swapped cookie is found under (1, 2), the first
  // entry of the queue.
  const double rainbowAt = play.BlastTime(1, 1);
  // A negative time means the piece was never destroyed; stopping here keeps the differences below
  // from being measured against such a value.
  ASSERT_GE(rainbowAt, 0);
  for (size_t k = 0; k < queue.size(); ++k) {
    // Piece k goes 0.1 s after the one before it, so k = 0 is due at 0.1 s and k = 7 at 0.8 s. The
    // collectible at (7, 1) stands in the queue just before (7, 2) and uses up a turn, which moves
    // k = 8 from 0.9 s to 1.0 s.
    const double expected = 0.1 * static_cast<double>(k + 1) + (k == 8 ? 0.1 : 0);
    EXPECT_NEAR(play.BlastTime(queue[k].first, queue[k].second) - rainbowAt, expected, 0.025)
        << "queued piece " << k;
  }
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(play.board().sameColorList.empty());
}

// A clear with nothing to destroy must still enter and leave DESTROYING_ITEMS by itself. With no
// piece to wait for, a clear that restored the state when its last piece went would leave the
// board stuck.
TEST(RainbowAndCookie, ColourWithNoPiecesStillRunsAndRestoresTheState) {
  Play play({.items = Filler(8, 7)});
  ASSERT_TRUE(play.started());
  play.PieceAt(1, 0)->DestroyItemsSameColor(9);
  // Checked with no step in between: the state changes inside the call itself, not on the next
  // frame.
  EXPECT_EQ(play.board().state, GAME_STATE::DESTROYING_ITEMS);
  play.app().Step(3);  // 0.05 s, frame by frame
  EXPECT_EQ(play.board().state, GAME_STATE::DESTROYING_ITEMS);
  // Brings the total to about 0.15 s, so together the checks place the end of an empty clear
  // between 0.05 s and 0.15 s.
  play.Advance(0.1);
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(play.Settle());
}

// Colour 0 has to be refused as a colour. If it were compared like the others, the rainbow,
// marshmallow and chocolate placed here would all match it and be destroyed.
TEST(RainbowAndCookie, NoColourClearsNothing) {
  // Rainbows, marshmallows and chocolates carry colour 0; a clear of "no colour" spares them.
  Play play({.items = Filler(8, 7, {{{2, 2}, "@"}, {{3, 3}, "m"}, {{5, 5}, "c2"}})});
  ASSERT_TRUE(play.started());
  const std::vector<std::string> blast =
      play.Blast([&] { play.PieceAt(1, 0)->DestroyItemsSameColor(0); });
  for (const std::string& row : blast) EXPECT_EQ(row.find('x'), std::string::npos) << row;
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP);
}

// ------------------------------------------------------------------ breaker conversion

// No green except the two cookies at the bottom and the partner bomb, so nothing but the
// conversion can touch them.
Picture GreenFewBoard() {
  Picture rows;
  const char* colours = "bopry";
  for (int i = 0; i < 6; ++i) {
    std::string row;
    for (int j = 0; j < 8; ++j) {
      // The view covers one character of the colour string. Its length has to be given, because a
      // view made from the pointer alone would run on to the end of the string.
      std::string_view token =
          i == 0 ? std::string_view("#") : std::string_view(colours + (2 * i + j) % 5, 1);
      // The two green cookies sit at columns 1 and 6 of the bottom row, so as bombs their squares
      // cover columns 0 to 2 and 5 to 7. They don't overlap, and neither reaches the partner near
      // the top.
      if ((i == 5 && j == 1) || (i == 5 && j == 6)) token = "g";
      if (i == 1 && j == 3) token = "@";
      if (i == 1 && j == 4) token = "g+";
      if (j) row += ' ';
      row.append(token);
    }
    rows.push_back(row);
  }
  return rows;
}

// Follows the conversion in two stages: first the moment the green cookies become bombs, then the
// two detonations, with a fall required between them.
TEST(RainbowAndBreaker, ConvertsTheColourAndDetonatesOneByOneWithAFallBetween) {
  Play play({.items = GreenFewBoard()});
  ASSERT_TRUE(play.started());
  platform::Ref<Item> first = play.PieceAt(5, 1);
  platform::Ref<Item> second = play.PieceAt(5, 6);
  platform::Ref<Item> partner = play.PieceAt(1, 4);
  play.Drag(1, 3, 1, 4);
  // The list fills when the cookies are converted, so the first frame on which it is not empty
  // serves as the time of the conversion.
  ASSERT_TRUE(play.app().RunUntil([&] { return !play.board().changingList.empty(); }, 2));
  const double convertedAt = play.Now();
  EXPECT_EQ(first->type, ITEM_TYPE::COOKIE_2_BOMB_BREAKER);
  EXPECT_EQ(second->type, ITEM_TYPE::COOKIE_2_BOMB_BREAKER);
  EXPECT_EQ(play.board().changingList.size(), 2u) << "the partner bomb is not converted";
  EXPECT_EQ(play.board().state, GAME_STATE::DESTROYING_ITEMS);

  // -1 stands for "not seen yet", which makes each time get written once, on the first frame that
  // shows the event.
  double firstAt = -1, secondAt = -1;
  bool fellBetween = false;
  ASSERT_TRUE(play.app().RunUntil(
      [&] {
        if (firstAt < 0 && (!first || first->destroying)) firstAt = play.Now();
        // Stands after the line that sets firstAt and before the one that sets secondAt, so a fall
        // counts from the frame of the first detonation up to that of the second. Placed last, it
        // would miss a fall first seen on the closing frame.
        if (firstAt >= 0 && secondAt < 0 && play.board().droppingItems > 0) fellBetween = true;
        if (secondAt < 0 && (!second || second->destroying)) secondAt = play.Now();
        return secondAt >= 0;
      },
      5));
  // The converted pieces stay on the board for half a second before the first goes off, so the
  // player can see what they became.
  EXPECT_NEAR(firstAt - convertedAt, 0.5, 0.03);
  EXPECT_GT(secondAt - firstAt, Configure::instance()->destroyTime);
  EXPECT_TRUE(fellBetween) << "each detonation is followed by a complete fall";
  EXPECT_TRUE(play.Settle());
  EXPECT_TRUE(partner) << "no blast reached the partner bomb";
  EXPECT_EQ(partner->type, ITEM_TYPE::COOKIE_2_BOMB_BREAKER);
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(play.board().changingList.empty());
}

// The direction is drawn separately for each cookie, so the test counts kinds and not cells. The
// fixed seed makes the draw repeatable; without it, eight cookies could by chance all get the same
// direction and fail the checks below.
TEST(RainbowAndBreaker, ColumnBreakerPartnerGivesEachCookieItsOwnColumnOrRow) {
  Play play({.items = Filler(8, 7, {{{1, 1}, "@"}, {{1, 2}, "o|"}})}, {.seed = 3});
  ASSERT_TRUE(play.started());
  play.Drag(1, 1, 1, 2);
  ASSERT_TRUE(play.app().RunUntil([&] { return !play.board().changingList.empty(); }, 2));
  int columns = 0, rows = 0;
  for (const auto& piece : play.board().changingList) {
    ASSERT_TRUE(piece);
    // Each comparison adds 0 or 1. A piece that became anything else adds to neither count, so the
    // sum would fall short of 8.
    columns += piece->type == ITEM_TYPE::COOKIE_3_COLUMN_BREAKER;
    rows += piece->type == ITEM_TYPE::COOKIE_3_ROW_BREAKER;
  }
  EXPECT_EQ(columns + rows, 8) << "every plain orange cookie, not the partner";
  EXPECT_GT(columns, 0);
  EXPECT_GT(rows, 0);
  EXPECT_TRUE(play.Settle());
}

// ------------------------------------------------------------------ whole-board clear

TEST(TwoRainbows, ClearTheBoardColumnByColumnAndLeaveCollectibles) {
  // The third rainbow at (2, 5) is there to be hit by the clear, and the collectible at (6, 1) to
  // be passed over; the two checks on the blast below depend on them.
  Play play({.items = Filler(8, 7, {{{4, 2}, "@"}, {{4, 3}, "@"}, {{2, 5}, "@"}, {{6, 1}, "$1"}})});
  ASSERT_TRUE(play.started());
  bool clearedAColour = false;
  const Picture blast = play.Blast([&] { play.Drag(4, 2, 4, 3); },
                                   [&] {
                                     // Watches both signs of a colour clear on each call, since
                                     // one that had begun and ended during the blast would leave
                                     // no trace for a check at the end.
                                     clearedAColour =
                                         clearedAColour || !play.board().sameColorList.empty() ||
                                         play.board().state == GAME_STATE::DESTROYING_ITEMS;
                                   });
  EXPECT_EQ(blast, (Picture{"# # # # # # #", "x x x x x x x", "x x x x x x x", "x x x x x x x",
                            "x x x x x x x", "x x x x x x x", "x . x x x x x", "x x x x x x x"}));
  EXPECT_FALSE(clearedAColour) << "a rainbow reached by the whole-board clear clears no colour";
  const double start = play.BlastTime(1, 0);
  for (int column = 0; column < 7; ++column) {
    // Columns go from left to right 0.2 s apart, so column 6 is due 1.2 s after column 0. Row 1
    // has no collectible, so it gives a time for each column.
    EXPECT_NEAR(play.BlastTime(1, column) - start, 0.2 * column, 0.025) << "column " << column;
  }
  EXPECT_EQ(play.Count(ITEM_TYPE::COLLECTIBLE_1), 1);
  // Seven playable rows of seven make 49 pieces, less the collectible gives 48. Each scores once,
  // the two swapped rainbows included; a piece counted twice would show here.
  EXPECT_EQ(play.board().score, 48 * Configure::instance()->scoreItem);
}

// At the largest piece score the settings allow, a long game's score stops at the largest value
// instead of wrapping negative.
TEST(TwoRainbows, AScoreNearTheTopStopsThereInsteadOfWrapping) {
  Play play({.items = Filler(8, 7, {{{4, 2}, "@"}, {{4, 3}, "@"}})});
  ASSERT_TRUE(play.started());
  Configure::instance()->scoreItem = 1000000;
  // Leaves room for exactly five pieces at 1000000 each. The sixth would already pass the largest
  // int32_t, and the clear destroys far more than that, so the limit has to hold many times over
  // and not just once.
  play.board().score = std::numeric_limits<int32_t>::max() - 5000000;
  play.Blast([&] { play.Drag(4, 2, 4, 3); }, [] {});
  EXPECT_EQ(play.board().score, std::numeric_limits<int32_t>::max());
}

// ------------------------------------------------------------------ overlapping clears

struct Overlap {
  const char* name;
  // True starts the clear as a conversion to breakers that then detonate one by one, false as a
  // plain colour clear; the next field does the same for the second.
  bool firstIsDetonation;
  bool secondIsDetonation;
  double delay;  // seconds between the two starts
  GAME_STATE startState;
};

// The danger being tested is the second operation: it begins while the state is already
// DESTROYING_ITEMS. If it remembered that as the state to go back to, the board would never accept
// input again.
class OverlappingClears : public ::testing::TestWithParam<Overlap> {};

// However the clears and detonations interleave and whichever ends first, the board ends in the
// state that was in force before the first began.
TEST_P(OverlappingClears, RestoreTheStateFoundByTheFirst) {
  const Overlap& overlap = GetParam();
  Play play({.items = Filler(8, 7, {{{7, 6}, "@"}})});
  ASSERT_TRUE(play.started());
  // Set before the first operation starts, because that is when the state to return to is taken.
  play.board().state = overlap.startState;
  Board* board = &play.board();
  // Any piece can host the operation, as the colour to act on is passed in. The host is looked up
  // afresh for each start, since the first operation may have destroyed the earlier one by then.
  auto start = [board](bool detonation, int color) {
    Item* any = nullptr;
    for (const auto& piece : board->GetListItems()) {
      if (piece && !any) any = piece.get();
    }
    ASSERT_TRUE(any);
    if (detonation) {
      any->ChangeItemsType(color, ITEM_TYPE::COOKIE_1_COLUMN_BREAKER);
    } else {
      any->DestroyItemsSameColor(color);
    }
  };
  start(overlap.firstIsDetonation, 5);
  if (overlap.delay > 0) play.Advance(overlap.delay);
  // Makes sure the two really overlap. If the first had already ended, the second would begin from
  // the normal state and the test would prove nothing.
  EXPECT_EQ(play.board().state, GAME_STATE::DESTROYING_ITEMS);
  start(overlap.secondIsDetonation, 1);
  ASSERT_TRUE(play.app().RunUntil(
      [board] {
        // All lists and counters must be clear together. The state alone is not enough, because
        // matches and falls can still be running after it has been restored, and an operation may
        // yet have pieces queued.
        return board->sameColorList.empty() && board->changingList.empty() &&
               board->matching == 0 && board->destroyingItems == 0 && board->droppingItems == 0 &&
               board->state != GAME_STATE::DESTROYING_ITEMS;
      },
      30));
  EXPECT_EQ(board->state, overlap.startState);
}

// The delays aim at different phases. Pieces of a clear go 0.1 s apart, so 0.35 s falls in the
// middle of its queue; a detonation waits 0.5 s after converting, so 0.2 s falls inside that wait
// and 0.6 s after it. The pre-win case shows that the state found is restored, not a fixed waiting
// state.
INSTANTIATE_TEST_SUITE_P(
    Orders, OverlappingClears,
    ::testing::Values(
        Overlap{"TwoClearsAtOnce", false, false, 0, GAME_STATE::WAITING_USER_SWAP},
        Overlap{"SecondClearLater", false, false, 0.35, GAME_STATE::WAITING_USER_SWAP},
        Overlap{"ClearDuringDetonation", true, false, 0.6, GAME_STATE::WAITING_USER_SWAP},
        Overlap{"DetonationDuringClear", false, true, 0.15, GAME_STATE::WAITING_USER_SWAP},
        Overlap{"TwoDetonations", true, true, 0.2, GAME_STATE::WAITING_USER_SWAP},
        Overlap{"DuringPreWinAutoPlay", false, true, 0.1, GAME_STATE::PRE_WIN_AUTO_PLAYING}),
    [](const ::testing::TestParamInfo<Overlap>& info) { return info.param.name; });

// The same overlap, reached by play and not by direct calls: after the drag the bomb at (3, 2)
// covers rows 2 to 4 and columns 1 to 3, which takes in the rainbows at (2, 1) and (4, 3).
TEST(OverlappingClears, BombCatchingTwoRainbowsLeavesTheBoardWaitingForThePlayer) {
  // Moving the green cookie at (3, 0) right lines up g g+ g in row 3; the bomb's square holds two
  // rainbows, each of which clears a colour drawn at random.
  Play play({.items = Filler(8, 7,
                             {{{3, 0}, "g"},
                              {{3, 1}, "y"},
                              {{3, 2}, "g+"},
                              {{3, 3}, "g"},
                              {{2, 1}, "@"},
                              {{4, 3}, "@"}})});
  ASSERT_TRUE(play.started());
  int clearsSeen = 0;
  play.Drag(3, 0, 3, 1);
  Board* board = &play.board();
  ASSERT_TRUE(play.app().RunUntil(
      [&] {
        // Works as a flag that stays at 1 once a colour clear has been seen. Without it the
        // condition could be met at once, as the board is already waiting for a swap before the
        // match begins.
        clearsSeen = std::max(clearsSeen, board->state == GAME_STATE::DESTROYING_ITEMS ? 1 : 0);
        return clearsSeen > 0 && board->state == GAME_STATE::WAITING_USER_SWAP;
      },
      10));
  // Falls and further matches may go on after the state is restored, so the final checks wait for
  // the board to come to rest.
  EXPECT_TRUE(play.Settle(30));
  EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(board->lockSwap);
  EXPECT_EQ(play.Count(ITEM_TYPE::COOKIE_RAINBOW), 0);
}

}  // namespace
