// The turn loop: the touch gates, drag tracking and its thresholds, the swap and the swap back,
// the lines through a cell, the resolution sequence and the end-of-turn decision.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/headless/headless_app.h"
#include "turn_support.h"

using platform::Vec3;
using scenario::Play;
using turn_support::PaintRows;
using turn_support::Picture;

namespace {

// Three rows under a NONE row: nothing refills, and no line anywhere.
const std::vector<std::string> kQuiet = {"# # # #", "r g b y", "g b y r", "b y r g"};

using turn_support::Plays;

// A level of the picture whose red-cookie target is far from reached.
scenario::Level Unfinished(std::vector<std::string> items) {
  scenario::Level level = Picture(std::move(items));
  // The level stays unfinished because 30 red cookies are asked for, while the pictures used here
  // destroy only a few pieces. Completing the targets would change which end-of-turn hook runs, as
  // EndOfTurnTest shows.
  level.targets = {"2,30,5"};
  return level;
}

}  // namespace

// ---------------------------------------------------------------- drag and swap direction

TEST(TurnTest, DragOfATenthOfACellOrLessDoesNothing) {
  Play play(Picture(kQuiet));
  // Without sound enabled, the zero count at the end would hold even if a swap had played its cue.
  turn_support::EnableSound();
  ASSERT_TRUE(play.started());
  const std::string before = play.Picture();
  const Vec3 centre = play.board().NodeWorldPosition(1, 1);
  play.app().Press(centre);
  // 0.09 stays under the 0.1 limit, so the piece remains in its drag state with no direction
  // chosen, and a longer move could still start a swap.
  play.app().MoveTo(centre + Vec3(0.09f, 0, 0));
  Item* touched = play.PieceAt(1, 1);
  EXPECT_TRUE(touched->drag);
  EXPECT_EQ(touched->swapDirection, Vec3::Zero());
  play.app().Release(centre + Vec3(0.09f, 0, 0));
  EXPECT_FALSE(touched->drag);
  EXPECT_TRUE(play.Settle());
  EXPECT_EQ(play.Picture(), before);
  // Picture() leaves the number of moves at its default, so 20 here means that no move was
  // charged.
  EXPECT_EQ(play.board().moveLeft, 20);
  EXPECT_EQ(Plays(play, "swap"), 0);
}

// The swap begins during the move, not on release: lockSwap and the partner are checked while the
// pointer is still down. The release that follows must not start a second swap, hence exactly one
// "swap" cue. "swapBack" is a separate clip and does not add to that count.
TEST(TurnTest, DragJustPastTheThresholdSwaps) {
  Play play(Picture(kQuiet));
  turn_support::EnableSound();
  const Vec3 centre = play.board().NodeWorldPosition(1, 1);
  play.app().Press(centre);
  play.app().MoveTo(centre + Vec3(0.12f, 0, 0));
  EXPECT_TRUE(play.board().lockSwap);
  EXPECT_EQ(play.board().swappedItem.get(), play.PieceAt(1, 2));
  play.app().Release(centre + Vec3(0.12f, 0, 0));
  EXPECT_TRUE(play.Settle());
  EXPECT_EQ(Plays(play, "swap"), 1);
}

// Both vectors point against the finger, because delta is start minus current. A finger moving
// right by 0.5 gives x = -0.5 and direction (-1, 0, 0), yet the partner is in the next higher
// column. Rows count downwards, so a finger moving up gives a negative y and the partner is in the
// row above.
struct DirectionCase {
  const char* name;
  Vec3 delta;      // start minus current pointer position
  Vec3 direction;  // swapDirection after the call; zero when no swap starts
  int ti, tj;      // the neighbour swapped with, (-1, -1) for none
  bool dragAfter;  // the drag still waits for a longer move
};

class SwapDirectionTest : public testing::TestWithParam<DirectionCase> {};

// Calls SwapDirection directly, without pointer events, so the exact delta reaches the threshold
// and axis checks. Cell (2, 1) is used because it has a swappable neighbour on all four sides.
TEST_P(SwapDirectionTest, PicksTheNeighbourOrWaitsOrCancels) {
  const DirectionCase& c = GetParam();
  Play play(Picture({"# # # #", "r g b y", "g b y r", "b y r g"}));
  Item* piece = play.PieceAt(2, 1);
  // The expected partner is looked up before the call, while it still sits in its own cell.
  Item* expected = c.ti >= 0 ? play.PieceAt(c.ti, c.tj) : nullptr;
  // No press came first, so the drag state that a press would set is set by hand.
  piece->drag = true;
  piece->SwapDirection(c.delta);
  EXPECT_EQ(piece->deltaPosition, c.delta);
  EXPECT_EQ(piece->swapDirection, c.direction);
  EXPECT_EQ(piece->swapItem.get(), expected);
  // The flag alone does not tell waiting from swapping: it stays true both for a move that is too
  // short and for a started swap. Only the diagonal case clears it. The swapItem check above
  // separates the other two.
  EXPECT_EQ(piece->drag, c.dragAfter);
  // The board records the touched piece only once a swap really starts; waiting and cancelled
  // drags leave it null.
  EXPECT_EQ(play.board().touchedItem.get(), expected ? piece : nullptr);
  EXPECT_TRUE(play.Settle());
}

// The limit is exclusive, so exactly 0.1 still waits. Past it, the axis with the larger absolute
// value wins: (0.2, 0.5) is vertical and picks row 3. Equal parts such as (0.3, 0.3) have no
// larger axis, and the drag is cancelled instead of guessing.
INSTANTIATE_TEST_SUITE_P(
    Deltas, SwapDirectionTest,
    testing::Values(DirectionCase{"Short", {0.05f, 0.05f, 0}, {}, -1, -1, true},
                    DirectionCase{"ExactlyTheThreshold", {0.1f, 0, 0}, {}, -1, -1, true},
                    DirectionCase{"Diagonal", {0.3f, 0.3f, 0}, {}, -1, -1, false},
                    DirectionCase{"FingerMovedLeft", {0.5f, 0.2f, 0}, {1, 0, 0}, 2, 0, true},
                    DirectionCase{"FingerMovedRight", {-0.5f, 0.2f, 0}, {-1, 0, 0}, 2, 2, true},
                    DirectionCase{"FingerMovedDown", {0.2f, 0.5f, 0}, {0, 1, 0}, 3, 1, true},
                    DirectionCase{"FingerMovedUp", {0.2f, -0.5f, 0}, {0, -1, 0}, 1, 1, true}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

// One board with a target that must refuse the swap. The pictures include the NONE row, so row 1
// is the first playable row, and a cage picture needs that row too to line up with the pieces.
struct BlockedCase {
  const char* name;
  std::vector<std::string> items;
  std::vector<std::string> cages;
  int ti, tj;  // where the drag from (1, 0) goes
};

class BlockedSwapTest : public testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedSwapTest, DragTowardACellThatCannotSwapEndsWithoutASwap) {
  const BlockedCase& c = GetParam();
  scenario::Level level = Picture(c.items);
  level.cages = c.cages;
  Play play(level);
  turn_support::EnableSound();
  ASSERT_TRUE(play.started());
  const std::string before = play.Picture();
  // The pointer is kept so that the same piece can be checked after the drag.
  Item* piece = play.PieceAt(1, 0);
  play.Drag(1, 0, c.ti, c.tj);
  EXPECT_FALSE(piece->drag);
  // Checked before settling: the lock must not be taken at all, rather than taken and released
  // later.
  EXPECT_FALSE(play.board().lockSwap);
  EXPECT_TRUE(play.Settle());
  EXPECT_EQ(play.Picture(), before);
  EXPECT_EQ(play.board().moveLeft, 20);
  EXPECT_EQ(Plays(play, "swap"), 0);
}

// Every drag starts at (1, 0). Four cases go right to (1, 1) and differ in what that cell holds;
// in the caged one an ordinary piece is blocked by the cage picture alone. The last two leave the
// playable area, upwards into the NONE row and left to column -1.
INSTANTIATE_TEST_SUITE_P(
    Targets, BlockedSwapTest,
    testing::Values(
        BlockedCase{"Chocolate", {"# # #", "r c2 g", "g b r"}, {}, 1, 1},
        BlockedCase{"RockCandy", {"# # #", "r yr g", "g b r"}, {}, 1, 1},
        BlockedCase{"CagedPiece", {"# # #", "r y g", "g b r"}, {". . .", ". c .", ". . ."}, 1, 1},
        BlockedCase{"EmptyCell", {"# # #", "r . g", "g b r"}, {}, 1, 1},
        BlockedCase{"NoneCell", {"# # #", "r y g", "g b r"}, {}, 0, 0},
        BlockedCase{"OutsideTheGrid", {"# # #", "r y g", "g b r"}, {}, 1, -1}),
    [](const testing::TestParamInfo<BlockedCase>& info) { return info.param.name; });

// Tries four gates in turn: the swap lock, zero moves, a popup and a swallowed touch. Each is
// lifted before the next is set, so that every drag is stopped by one gate alone.
TEST(TurnTest, PressIsIgnoredWhileTheBoardIsLockedOrOutOfMoves) {
  Play play(Picture(kQuiet));
  turn_support::EnableSound();
  const std::string before = play.Picture();
  play.board().lockSwap = true;
  play.Drag(1, 0, 1, 1);
  EXPECT_FALSE(play.PieceAt(1, 0)->drag);
  play.board().lockSwap = false;
  play.board().moveLeft = 0;
  play.Drag(1, 0, 1, 1);
  play.board().moveLeft = 20;
  play.board().PauseForPopup();
  play.Drag(1, 0, 1, 1);
  play.board().ResumeAfterPopup();
  Configure::instance()->touchIsSwallowed = true;
  play.Drag(1, 0, 1, 1);
  Configure::instance()->touchIsSwallowed = false;
  play.Advance(1);
  EXPECT_EQ(play.Picture(), before);
  // This drag would make no line, so a swap that slipped through could be undone and leave the
  // same picture. The count of cues would still reveal it.
  EXPECT_EQ(Plays(play, "swap"), 0);
}

TEST(TurnTest, PressOnAPieceClearsTheGingerbreadTurnFlags) {
  Play play(Picture(kQuiet));
  Board& board = play.board();
  // All three flags start true so that the press has something to clear. They are checked before
  // the release, which shows that the press itself does it.
  board.movingGingerbread = board.generatingGingerbread = board.skipGenerateGingerbread = true;
  play.app().Press(board.NodeWorldPosition(1, 1));
  EXPECT_FALSE(board.movingGingerbread);
  EXPECT_FALSE(board.generatingGingerbread);
  EXPECT_FALSE(board.skipGenerateGingerbread);
  play.app().Release(board.NodeWorldPosition(1, 1));
}

TEST(TurnTest, ArmedBoosterTakesThePressInsteadOfADrag) {
  Play play(Picture(kQuiet));
  std::vector<Item*> touched;
  // The hook only records the piece, so the board must look the same afterwards.
  play.board().hooks.destroyBoosterItems = [&](Item* piece) { touched.push_back(piece); };
  play.board().booster = BOOSTER_TYPE::SINGLE_BREAKER;
  const std::string before = play.Picture();
  play.Drag(1, 0, 1, 1);
  ASSERT_EQ(touched.size(), 1u);
  // The booster gets the pressed piece, not the one under the end of the drag, and gets it once
  // for the whole gesture.
  EXPECT_EQ(touched[0], play.PieceAt(1, 0));
  EXPECT_FALSE(play.PieceAt(1, 0)->drag);
  EXPECT_EQ(play.Picture(), before);
}

// ---------------------------------------------------------------- swap, swap back

TEST(TurnTest, SwapWithoutALineGoesThereAndBackAndCostsNoMove) {
  Play play(Picture(kQuiet));
  turn_support::EnableSound();
  const std::string before = play.Picture();
  // The pieces are followed by pointer because the swap moves the same objects out and back.
  // Reading the cells again could not show that each piece came home.
  Item* moved = play.PieceAt(1, 0);
  Item* partner = play.PieceAt(1, 1);
  const Vec3 start = play.board().NodeWorldPosition(1, 0);
  const Vec3 end = play.board().NodeWorldPosition(1, 1);
  play.Drag(1, 0, 1, 1);
  EXPECT_TRUE(play.board().lockSwap);
  // Half-way out the pieces cross; the cells are exchanged only when the first move ends.
  play.Advance(Configure::instance()->swapTime / 2);
  EXPECT_GT(moved->transform().position().x, start.x);
  EXPECT_LT(partner->transform().position().x, end.x);
  EXPECT_TRUE(play.Settle());
  EXPECT_EQ(play.Picture(), before);
  EXPECT_EQ(play.board().moveLeft, 20);
  EXPECT_FALSE(play.board().lockSwap);
  // Exact equality is intended: the pieces must end on their cell positions, with no drift left
  // over from the animation.
  EXPECT_EQ(moved->transform().position(), start);
  EXPECT_EQ(partner->transform().position(), end);
  EXPECT_EQ(Plays(play, "swap"), 1);
  EXPECT_EQ(Plays(play, "swapBack"), 1);
  EXPECT_EQ(play.board().score, 0);
}

TEST(TurnTest, SwapWithoutALineStandsWhenCheckSwapIsOff) {
  Play play(Picture(kQuiet));
  // With the check off, a swap that makes no line is kept and counts as a real turn, so one of the
  // 20 moves is spent.
  Configure::instance()->checkSwap = false;
  EXPECT_TRUE(play.Swap(1, 0, 1, 1));
  EXPECT_EQ(play.Row(1), "g r b y");
  EXPECT_EQ(play.board().moveLeft, 19);
  EXPECT_EQ(Plays(play, "swapBack"), 0);
}

TEST(TurnTest, ForcedSwapWithoutALineStandsAndCostsNoMove) {
  Play play(Picture(kQuiet));
  Item* piece = play.PieceAt(1, 0);
  // Sets by hand what a drag to the right would have chosen: the direction against the finger, the
  // target cell and the partner in it. The forced swap then stands like the one with checkSwap
  // off, but leaves the 20 moves untouched.
  piece->swapDirection = {-1, 0, 0};
  piece->neighborNode = play.At(1, 1);
  piece->swapItem = play.PieceAt(1, 1);
  piece->Swap(true);
  EXPECT_TRUE(play.Settle());
  EXPECT_EQ(play.Row(1), "g r b y");
  EXPECT_EQ(play.board().moveLeft, 20);
}

TEST(TurnTest, SwapThatMakesALineOfThreeDestroysItAndCostsAMove) {
  // Moving the red piece up turns row 1 into "r r r y". The three reds go, and the NONE row above
  // keeps their cells empty, so the turn ends after one pass at the single multiplier.
  Play play(Picture({"# # # #", "r g r y", "b r b g", "g b g b"}));
  EXPECT_TRUE(play.Swap(2, 1, 1, 1));
  EXPECT_EQ(play.board().moveLeft, 19);
  EXPECT_EQ(play.Picture(), "# # # #\n. . . y\nb g b g\ng b g b\n");
  EXPECT_EQ(play.board().score, 3 * Configure::instance()->scoreItem);
  EXPECT_EQ(play.board().dropTime, 1);
  EXPECT_FALSE(play.board().lockSwap);
}

TEST(TurnTest, RainbowAndMarshmallowAreNoComboAndTheSwapIsUndone) {
  Play play(Picture({"# # #", "@ m g", "g b r"}));
  const std::string before = play.Picture();
  EXPECT_TRUE(play.Swap(1, 0, 1, 1));
  EXPECT_EQ(play.Picture(), before);
  EXPECT_EQ(play.board().moveLeft, 20);
}

TEST(TurnTest, GingerbreadSwappedWithARainbowMatchesByColourAndTheRainbowStays) {
  // The gingerbread lands in column 0 above two red pieces and completes a red column of three.
  // The score of exactly three pieces shows that the rainbow did not clear a colour as well.
  Play play(Picture({"# # # #", "@ rg b y", "r b y g", "r y g b"}));
  EXPECT_TRUE(play.Swap(1, 1, 1, 0));
  EXPECT_EQ(play.board().moveLeft, 19);
  EXPECT_EQ(play.Count(ITEM_TYPE::COOKIE_RAINBOW), 1);
  EXPECT_EQ(play.Count(ITEM_TYPE::GINGERBREAD_5), 0);
  EXPECT_EQ(play.board().score, 3 * Configure::instance()->scoreItem);
}

// ---------------------------------------------------------------- specials made by the swap

TEST(TurnTest, HorizontalSwapIntoALineOfFourLeavesARowBreakerWhereTheMovedPieceLands) {
  // The red piece moves left into the gap of column 2, inside the line, not at its top.
  Play play(Picture({"# # # # #", "g y r b g", "b g r y b", "y b g r y", "g y r g b"}));
  turn_support::EnableSound();
  Board& board = play.board();
  play.Drag(3, 3, 3, 2);
  // The breaker appears when the destruction ends, before the board falls.
  ASSERT_TRUE(play.app().RunUntil(
      [&] { return board.destroyingItems == 0 && play.PieceAt(3, 2) && board.matching == 1; }, 5));
  // The wait above needs matching == 1 because, before the resolution starts, nothing is being
  // destroyed and cell (3, 2) already holds a piece. The breaker replaces one of the four reds,
  // yet all four score.
  EXPECT_EQ(play.Picture(), "# # # # #\ng y . b g\nb g . y b\ny b r- g y\ng y . g b\n");
  EXPECT_TRUE(play.Settle());
  // Counted by kind, not read from a cell, because the breaker may fall once the board settles.
  EXPECT_EQ(play.Count(ITEM_TYPE::COOKIE_5_ROW_BREAKER), 1);
  EXPECT_EQ(board.score, 4 * Configure::instance()->scoreItem);
  EXPECT_EQ(Plays(play, "colRowBreaker"), 1);
}

TEST(TurnTest, VerticalSwapIntoTheSameRowOfFourLeavesAColumnBreaker) {
  // The line is a row of four, but the vertical swap decides the breaker's kind: the red piece
  // moved up, so it leaves a column breaker at its landing cell (1, 2).
  Play play(Picture({"# # # # #", "r r b r y", "g b r g b"}));
  EXPECT_TRUE(play.Swap(2, 2, 1, 2));
  EXPECT_EQ(play.Row(1), ". . r| . y");
  EXPECT_EQ(play.Row(2), "g b b g b");
}

TEST(TurnTest, RowOfThreeThroughOnePieceAndFourThroughThePartnerGivesThePartnerTheBreaker) {
  // The swap makes "g g g" in row 1 and "r r r r" in row 2. The breaker belongs to the longer line
  // and appears at (2, 2), where the partner landed. The yellow piece of row 1 then drops into the
  // emptied cell (2, 3). The score covers 3 + 4 = 7 pieces.
  Play play(Picture({"# # # # #", "g g r y b", "r r g r y", "b y b g b"}));
  EXPECT_TRUE(play.Swap(2, 2, 1, 2));
  EXPECT_EQ(play.Picture(), "# # # # #\n. . . . b\n. . r| y y\nb y b g b\n");
  EXPECT_EQ(play.board().score, 7 * Configure::instance()->scoreItem);
}

TEST(TurnTest, SwapIntoALineOfFiveLeavesARainbowInTheMovedPiecesCell) {
  Play play(Picture({"# # # # #", "b b g b b", "y r b y r"}));
  turn_support::EnableSound();
  EXPECT_TRUE(play.Swap(2, 2, 1, 2));
  EXPECT_EQ(play.Row(1), ". . @ . .");
  EXPECT_TRUE(play.app().SoundPlayed("Sounds/rainbow"));
}

// ---------------------------------------------------------------- lines

TEST(TurnTest, CellInARowAndAColumnOfThreeReturnsOnlyItsRow) {
  Play play(Picture({"# # # # #", "g y b y g", "b g y g b", "g b g b g", "y g b g y"}));
  // The red cross is painted on after the start, so both lines exist at once without a swap having
  // to make them.
  PaintRows(play, {"# # # # #", "g y r y g", "b r r r b", "g b r b g", "y g b g y"});
  const auto row = play.At(2, 2)->FindMatches(FIND_DIRECTION::NONE, 3);
  ASSERT_EQ(row.size(), 3u);
  // The start, then the left side, then the right side.
  EXPECT_EQ(row[0].get(), play.PieceAt(2, 2));
  EXPECT_EQ(row[1].get(), play.PieceAt(2, 1));
  EXPECT_EQ(row[2].get(), play.PieceAt(2, 3));
  const auto column = play.At(2, 2)->FindMatches(FIND_DIRECTION::COLUMN, 3);
  ASSERT_EQ(column.size(), 3u);
  // A column list follows the same pattern as a row: the start, then the cell above, then the one
  // below.
  EXPECT_EQ(column[1].get(), play.PieceAt(1, 2));
  EXPECT_EQ(column[2].get(), play.PieceAt(3, 2));
  // One list per cell of a line: the crossing gives its row, the column's other cells theirs.
  EXPECT_EQ(play.board().GetMatches(FIND_DIRECTION::NONE, 3).size(), 5u);
}

// ---------------------------------------------------------------- resolution

TEST(TurnTest, LineMadeByTheFallScoresWithTheSecondCascadeMultiplier) {
  Play play(Picture({"# # # #", "b g p y", "r p y g", "g r g p", "r b b y"}));
  const int perPiece = Configure::instance()->scoreItem;
  // The red piece joins the reds at rows 2 and 4 of column 0, which is the first pass of three.
  // With six more at double value the total is 3 + 12 = 15 times perPiece.
  EXPECT_TRUE(play.Swap(3, 1, 3, 0));
  EXPECT_EQ(play.board().dropTime, 2);
  // The blue piece falls into row 4 and a green one slides beside the greens of row 3: both
  // lines of the second pass score twice.
  EXPECT_EQ(play.board().score, 3 * perPiece * 1 + 6 * perPiece * 2);
}

TEST(TurnTest, InputStaysLockedUntilAFifthOfASecondAfterTheResolutionEnds) {
  Play play(Picture({"# # # #", "r g r y", "b r b g", "g b g b"}));
  Board& board = play.board();
  play.Drag(2, 1, 1, 1);
  // Waits for 1 before waiting for 0, since matching is also 0 before the resolution begins and
  // the second wait would end at once.
  ASSERT_TRUE(play.app().RunUntil([&] { return board.matching == 1; }, 5));
  ASSERT_TRUE(play.app().RunUntil([&] { return board.matching == 0; }, 5));
  const double ended = play.Now();
  EXPECT_TRUE(board.lockSwap);
  ASSERT_TRUE(play.app().RunUntil([&] { return !board.lockSwap; }, 5));
  // The lock is only looked at between steps, so the measured delay may be off by one frame of
  // 1/60 s; the tiny extra absorbs rounding.
  EXPECT_NEAR(play.Now() - ended, 0.2, 1.0 / 60 + 1e-6);
}

TEST(TurnTest, OverlappingResolutionsTakeTheEndOfTurnDecisionOnce) {
  Play play(Unfinished({"# # # # #", "g y b y g", "b g y g b", "g b g b g", "y g b g y"}));
  Board& board = play.board();
  int offers = 0;
  board.hooks.offerMoreMoves = [&] { ++offers; };
  // No swap opens this turn, so its state is set by hand. Two moves left is the count at which
  // EndOfTurnTest expects an offer (3 before the swap, 2 after it).
  board.moveLeft = 2;
  board.dropTime = 1;
  PaintRows(play, {"# # # # #", "r r r y g", "b g y g b", "g b g b g", "y g o o o"});
  board.FindMatches();
  play.Advance(0.1);
  EXPECT_EQ(board.destroyingItems, 6);
  // Called while the six pieces of the first call are still being destroyed. matching counts the
  // running resolutions, so it reaches 2, and the decision has to wait until both are done.
  board.FindMatches();
  EXPECT_EQ(board.matching, 2);
  EXPECT_TRUE(play.Settle());
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(board.matching, 0);
  EXPECT_FALSE(board.lockSwap);
  // Six pieces, not twelve: the second search must not score pieces already being destroyed.
  EXPECT_EQ(board.score, 6 * Configure::instance()->scoreItem);
}

// movesBefore is the count before the swap, which costs one move, so the decision sees one less.
// The other numbers are how often each hook must have run.
struct DecisionCase {
  int movesBefore;
  bool completed;
  int offers, endings, preWins;
};

class EndOfTurnTest : public testing::TestWithParam<DecisionCase> {};

TEST_P(EndOfTurnTest, DecisionFollowsTheMovesLeftAndTheTargets) {
  const DecisionCase& c = GetParam();
  scenario::Level level = Picture({"# # # #", "r g r y", "b r b g", "g b g b"});
  level.moves = c.movesBefore;
  // The swap destroys exactly three red cookies, which meets a target of 3 but not one of 30.
  level.targets = {c.completed ? "2,3,5" : "2,30,5"};  // red cookies
  Play play(level);
  int offers = 0, endings = 0, preWins = 0;
  play.board().hooks.offerMoreMoves = [&] { ++offers; };
  play.board().hooks.winOrLose = [&] { ++endings; };
  play.board().hooks.preWinAutoPlay = [&] { ++preWins; };
  EXPECT_TRUE(play.Swap(2, 1, 1, 1));
  EXPECT_EQ(play.board().moveLeft, c.movesBefore - 1);
  EXPECT_EQ(play.board().IsLevelCompleted(), c.completed);
  EXPECT_EQ(offers, c.offers);
  EXPECT_EQ(endings, c.endings);
  EXPECT_EQ(preWins, c.preWins);
}

// With the target open, only 2 moves left brings the offer; 3 or 1 left does nothing, and 0 ends
// the level. With the target met, 0 left also goes straight to the ending, while 2 left starts the
// pre-win play instead of the offer.
INSTANTIATE_TEST_SUITE_P(
    Moves, EndOfTurnTest,
    testing::Values(DecisionCase{4, false, 0, 0, 0}, DecisionCase{3, false, 1, 0, 0},
                    DecisionCase{2, false, 0, 0, 0}, DecisionCase{1, false, 0, 1, 0},
                    DecisionCase{1, true, 0, 1, 0}, DecisionCase{3, true, 0, 0, 1}));

TEST(TurnTest, NoDecisionBehindAPopup) {
  Play play(Unfinished({"# # # #", "r g r y", "b r b g", "g b g b"}));
  int endings = 0;
  play.board().hooks.winOrLose = [&] { ++endings; };
  // One move left makes this swap the last. The same picture without a popup calls winOrLose once
  // in EndOfTurnTest, so a zero count here is due to the pause.
  play.board().moveLeft = 1;
  play.Drag(2, 1, 1, 1);
  play.board().PauseForPopup();
  play.app().RunUntil([&] { return play.board().matching == 0 && !play.board().lockSwap; }, 10);
  EXPECT_EQ(play.board().moveLeft, 0);
  EXPECT_EQ(endings, 0);
}

// ---------------------------------------------------------------- fast-forward

TEST(TurnTest, FastForwardPlaysTheSameTurn) {
  auto play = [](bool fastForward) {
    scenario::Options options;
    options.seed = 5;
    // This picture has no NONE row on top, so cells can refill, and the fixed seed gives both runs
    // the same random choices.
    Play game(Picture({"b g p y", "r p y g", "g r g p", "r b b y"}), options);
    game.app().SetFastForward(fastForward);
    game.Drag(2, 1, 2, 0);
    Board& board = game.board();
    game.app().RunUntil([&] { return !board.lockSwap; }, 30);
    // Joins the picture, the score and the game clock in one string, so fast-forward must reach
    // the same board at the same game time, not just the same result.
    return game.Picture() + std::to_string(board.score) + " " + std::to_string(game.Now());
  };
  EXPECT_EQ(play(true), play(false));
}
