// Special pieces and explosions: the destruction of one piece (score, successor, cage, collectible
// and repeat rules), which special each shape of match leaves and where, the area of every
// explosion, its sound and its effects.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "turn_support.h"

using platform::GameObject;
using platform::Ref;
using scenario::Play;
using turn_support::Paint;
using turn_support::Picture;
using turn_support::Plays;

namespace {

using Cell = std::pair<int, int>;

// Five rows of four colours under a NONE row, without a line; red is kept for the shapes.
const std::vector<std::string> kBackground = {"# # # # # # #",  //
                                              "y b p g y b p",  //
                                              "b p g y b p g",  //
                                              "p g y b p g y",  //
                                              "g y b p g y b",  //
                                              "y b p g y b p"};

// Switches colours 3 (orange) and 5 (red) off in the list, so that only blue, green, purple and
// yellow are in use and red comes from Paint alone.
scenario::Level Background() {
  scenario::Level level = Picture(kBackground);
  level.cookies = "1,1,0,1,0,1";  // the background's colours only
  return level;
}

// Runs until every destruction has ended, before the resolution lets the board fall.
bool RunUntilDestroyed(Play& play) {
  Board& board = play.board();
  // Destroy raises this count during the call itself, so waiting straight after a hit or after
  // FindMatches starts from a count above zero. The result is false if destructions are still
  // running after 10 seconds, hence the ASSERT_TRUE around the calls.
  return play.app().RunUntil([&] { return board.destroyingItems == 0; }, 10);
}

// An empty cell gives "." instead of a null pointer, so that a missing piece shows up as a failed
// comparison.
std::string TokenAt(Play& play, int i, int j) {
  const Item* piece = play.PieceAt(i, j);
  return piece ? scenario::Token(piece->type) : ".";
}

// Starts at row 1 because row 0 of the background is NONE and holds no pieces; counting it would
// add seven cells to each result. On a picture with pieces in its top row this would miss them.
std::set<Cell> EmptyCells(Play& play) {
  std::set<Cell> empty;
  for (int i = 1; i < play.board().rows(); ++i) {
    for (int j = 0; j < play.board().columns(); ++j) {
      if (!play.PieceAt(i, j)) empty.insert({i, j});
    }
  }
  return empty;
}

}  // namespace

// ---------------------------------------------------------------- destroying one piece

TEST(ExplosionTest, DestroyedPieceShrinksScoresWithTheCascadeAndLeavesItsCellEmpty) {
  Play play(Background());
  Board& board = play.board();
  // Any value above 1 proves that the cascade depth multiplies the score; here the one piece must
  // give 3 times scoreItem.
  board.dropTime = 3;
  // Held by Ref and not by a raw pointer, because the last check looks at it after the object has
  // gone, when the Ref reads as null.
  Ref<Item> piece = play.PieceAt(2, 2);
  piece->Destroy(false);
  EXPECT_TRUE(piece->destroying);
  EXPECT_EQ(board.destroyingItems, 1);
  play.Advance(Configure::instance()->destroyTime / 2);
  // Halfway through destroyTime the piece must be visibly smaller, but the loose bound does not
  // fix the exact size. The score is still 0 at this point, since it is added only when the
  // destruction ends.
  EXPECT_LT(piece->transform().localScale.x, 0.75f);
  EXPECT_EQ(board.score, 0);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(board.score, 3 * Configure::instance()->scoreItem);
  EXPECT_EQ(play.PieceAt(2, 2), nullptr);
  // The cell lets go of the piece when the destruction ends, but the object itself needs one more
  // frame to disappear.
  play.app().Step();
  EXPECT_FALSE(piece);
}

// In this state finishedScoreItem takes the place of scoreItem, and the cascade multiplier still
// applies: dropTime 2 gives twice the value.
TEST(ExplosionTest, PreWinAutoPlayScoresTheFinishingValue) {
  Play play(Background());
  Board& board = play.board();
  board.dropTime = 2;
  board.state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
  play.PieceAt(2, 2)->Destroy(false);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(board.score, 2 * Configure::instance()->finishedScoreItem);
}

// Matches and explosions can reach the same piece more than once. If the second request were
// accepted, the count would be 2 and the piece would score twice; the destroying flag set by the
// first call stops that.
TEST(ExplosionTest, SecondRequestOnADestroyingPieceIsIgnored) {
  Play play(Background());
  Board& board = play.board();
  board.dropTime = 1;
  Item* piece = play.PieceAt(2, 2);
  piece->Destroy(false);
  piece->Destroy(false);
  EXPECT_EQ(board.destroyingItems, 1);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(board.score, Configure::instance()->scoreItem);
}

TEST(ExplosionTest, CollectibleIgnoresEveryDestructionButTheForcedOne) {
  scenario::Level level = Picture({"# # #", "$3 g y", "b y g"});
  level.targets = {"5,1,3"};
  Play play(level);
  Item* collectible = play.PieceAt(1, 0);
  // The refused request must leave both the flag and the board's count untouched: a count raised
  // without a destruction to lower it would keep the board waiting.
  collectible->Destroy(false);
  EXPECT_FALSE(collectible->destroying);
  EXPECT_EQ(play.board().destroyingItems, 0);
  // The argument true is the forced form, and with it the same piece goes through the ordinary
  // destruction and leaves its cell.
  collectible->Destroy(true);
  EXPECT_TRUE(collectible->destroying);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(play.PieceAt(1, 0), nullptr);
}

// The special is made when the destruction ends, in the cell of the old piece, so the cell is not
// empty afterwards. The type in next decides what appears: the background has a green cookie at
// (2, 2) and the mark is a green bomb, "g+".
TEST(ExplosionTest, MarkedPieceLeavesItsSpecialWithTheCreationSound) {
  Play play(Background());
  turn_support::EnableSound();
  Item* piece = play.PieceAt(2, 2);
  piece->next = ITEM_TYPE::COOKIE_2_BOMB_BREAKER;
  piece->Destroy(false);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(TokenAt(play, 2, 2), "g+");
  // The new piece must start without a mark of its own, or its later destruction would leave yet
  // another special.
  EXPECT_EQ(play.PieceAt(2, 2)->next, ITEM_TYPE::NONE);
  EXPECT_EQ(Plays(play, "bomb"), 1);
  // Without nextSound (the pre-win auto-play) the special comes silently.
  Item* quiet = play.PieceAt(2, 3);
  quiet->next = ITEM_TYPE::COOKIE_RAINBOW;
  quiet->nextSound = false;
  quiet->Destroy(false);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(TokenAt(play, 2, 3), "@");
  EXPECT_EQ(Plays(play, "rainbow"), 0);
}

// Each hit takes one layer: c6 becomes c5 and so on down to c1, and the sixth hit empties the
// cell. The token is noted before the hit, which is why the list holds six entries and ends with
// c1.
TEST(ExplosionTest, ChocolateOfSixLayersNeedsSixHits) {
  Play play(Picture({"# # #", "g c6 y", "b y g"}));
  std::vector<std::string> seen;
  for (int hit = 0; hit < 6; ++hit) {
    ASSERT_TRUE(play.PieceAt(1, 1)) << "hit " << hit;
    seen.push_back(TokenAt(play, 1, 1));
    // The piece is looked up by its cell again for each hit, so the test does not depend on
    // whether a layer is a new object. The wait after it matters too, because a hit on a piece
    // that is still being destroyed is ignored.
    play.PieceAt(1, 1)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed(play));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"c6", "c5", "c4", "c3", "c2", "c1"}));
  EXPECT_EQ(play.PieceAt(1, 1), nullptr);
}

TEST(ExplosionTest, CageTakesTheHitAndThePieceStaysUntilALaterHit) {
  scenario::Level level = Picture({"# # #", "g r y", "b y g"});
  level.cages = {". . .", ". c .", ". . ."};
  Play play(level);
  turn_support::EnableSound();
  play.app().SetFastForward(false);  // the waits below are shorter than the cage's reset
  Board& board = play.board();
  Item* caged = play.PieceAt(1, 1);
  EXPECT_FALSE(caged->Movable());
  caged->Destroy(false);
  // Only the cage went, so the board has no destruction to wait for, although the piece's own
  // destroying flag is set below. Here the flag serves only as a pause that shields the piece from
  // a second hit in the same blast.
  EXPECT_EQ(board.destroyingItems, 0);
  EXPECT_FALSE(play.At(1, 1)->cage);
  EXPECT_TRUE(caged->destroying);
  // The piece can move as soon as the cage is gone, even while the flag is still set.
  EXPECT_TRUE(caged->Movable());
  EXPECT_EQ(Plays(play, "cageExplode"), 1);
  // A second hit within destroyTime does nothing.
  play.Advance(Configure::instance()->destroyTime / 2);
  caged->Destroy(false);
  EXPECT_EQ(board.destroyingItems, 0);
  // The two halves make one full destroyTime, and the two extra frames at 60 per second leave room
  // for the frame on which the flag is reset.
  play.Advance(Configure::instance()->destroyTime / 2 + 2.0 / 60);
  EXPECT_FALSE(caged->destroying);
  // With the cage gone and the pause over, this hit counts as a real destruction and removes the
  // piece.
  caged->Destroy(false);
  EXPECT_EQ(board.destroyingItems, 1);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(play.PieceAt(1, 1), nullptr);
}

// ---------------------------------------------------------------- which special a shape leaves

struct ShapeCase {
  // Becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits or underscores.
  const char* name;
  std::vector<Cell> cells;  // painted red
  Cell special;             // where the special appears; (-1, -1) for none
  const char* token;        // the special's token
  // Needed when one resolution leaves more than one special; cells of the shape named neither here
  // nor in special must end up empty.
  std::vector<std::pair<Cell, const char*>> moreSpecials = {};  // further specials and tokens
};

// Holds no state of its own; each case builds a fresh board in the test body, so one shape cannot
// affect the next.
class ShapeTest : public testing::TestWithParam<ShapeCase> {};

// Paints the shape in red on a background without lines and starts the resolution directly with
// FindMatches. No swap is made, so the place of the special follows from the shape alone and not
// from a moved piece.
TEST_P(ShapeTest, ResolutionLeavesTheSpecialOfTheShape) {
  const ShapeCase& c = GetParam();
  Play play(Background());
  Board& board = play.board();
  for (const Cell& cell : c.cells) Paint(play, cell.first, cell.second, ITEM_TYPE::COOKIE_5);
  play.app().Step();
  board.dropTime = 1;
  board.FindMatches();
  ASSERT_TRUE(RunUntilDestroyed(play));
  // If the board had already begun to fall, other pieces could stand in the emptied cells and the
  // comparisons below would mean nothing.
  ASSERT_EQ(board.matching, 1);  // still before the fall
  for (const Cell& cell : c.cells) {
    std::string expected = cell == c.special ? c.token : ".";
    for (const auto& [at, token] : c.moreSpecials) {
      if (cell == at) expected = token;
    }
    EXPECT_EQ(TokenAt(play, cell.first, cell.second), expected)
        << "cell " << cell.first << "," << cell.second;
  }
  // Checks that nothing outside the shape was destroyed. HorizontalFour empties 4 - 1 = 3 cells,
  // and the broken row, with two specials, 9 - 1 - 1 = 7.
  EXPECT_EQ(EmptyCells(play).size(),
            c.cells.size() - (c.special.first >= 0 ? 1 : 0) - c.moreSpecials.size());
  // Each piece scores once, including one that turns into a special and one that lies in two
  // lines: the plus has two lines of three but scores 5 pieces, not 6.
  EXPECT_EQ(board.score, static_cast<int>(c.cells.size()) * Configure::instance()->scoreItem);
}

// A row of four leaves a column breaker at its left end, and a column of four a row breaker at its
// top. Five or more leave a rainbow, in the third cell of a row or at the top of a column. Where
// two lines of three cross, an end of both gives a bomb, and a crossing inside at least one of
// them an X breaker. Lists are handled in order and an earlier mark stands, so a four that meets a
// three can give either a breaker or a bomb.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    testing::Values(
        ShapeCase{"StraightThree", {{3, 2}, {3, 3}, {3, 4}}, {-1, -1}, ""},
        ShapeCase{"HorizontalFour", {{3, 1}, {3, 2}, {3, 3}, {3, 4}}, {3, 1}, "r|"},
        ShapeCase{"VerticalFour", {{1, 3}, {2, 3}, {3, 3}, {4, 3}}, {1, 3}, "r-"},
        ShapeCase{"HorizontalFive", {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}, {3, 3}, "@"},
        ShapeCase{"VerticalFive", {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {1, 3}, "@"},
        ShapeCase{"HorizontalSix", {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}, {3, 2}, "@"},
        ShapeCase{"LUpAndLeft", {{3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}}, {3, 3}, "r+"},
        ShapeCase{"LDownAndRight", {{2, 3}, {2, 4}, {2, 5}, {3, 3}, {4, 3}}, {2, 3}, "r+"},
        ShapeCase{"TStemUp", {{3, 2}, {3, 3}, {3, 4}, {2, 3}, {1, 3}}, {3, 3}, "rx"},
        ShapeCase{"TStemDown", {{2, 2}, {2, 3}, {2, 4}, {3, 3}, {4, 3}}, {2, 3}, "rx"},
        ShapeCase{"TStemSideways", {{1, 3}, {2, 3}, {3, 3}, {2, 4}, {2, 5}}, {2, 3}, "rx"},
        ShapeCase{"Plus", {{3, 2}, {3, 3}, {3, 4}, {2, 3}, {4, 3}}, {3, 3}, "rx"},
        // The same shape upside down: the three's lists come first and the crossing, an end of
        // both lines, becomes a bomb.
        // A four whose left end is the top of a three: the four's list comes first and marks it.
        ShapeCase{
            "FourWithAThreeBelow", {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {4, 1}}, {2, 1}, "r|"},
        ShapeCase{
            "FourWithAThreeOnTop", {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {1, 1}, {2, 1}}, {3, 1}, "r+"},
        // A row of three under a column of three, with a column of three hanging from each of its
        // other pieces. The upper column's list comes first and marks the row: a bomb where the
        // row meets it, an X in the middle. Its destruction breaks the row, so when the next
        // list looks at the row lines again the right end lies in none and stays plain.
        ShapeCase{"RowBrokenBeforeItsLastPieceIsLookedAt",
                  {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 2}, {4, 3}, {5, 2}, {5, 3}},
                  {3, 2},
                  "rx",
                  {{{3, 1}, "r+"}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// The TStemDown shape moved up to row 0, where the crossing (0, 2) has no cell above it. This
// needs its own picture, since row 0 of the background is NONE. Only the crossing is checked.
TEST(ExplosionTest, TWhoseBarLiesAlongTheTopEdgeLeavesAnXBreakerToo) {
  Play play(Picture({"y b p g y", "b p g y b", "p g y b p", "g y b p g"}));
  Board& board = play.board();
  for (const Cell& cell : std::vector<Cell>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 2}}) {
    Paint(play, cell.first, cell.second, ITEM_TYPE::COOKIE_5);
  }
  play.app().Step();
  board.dropTime = 1;
  board.FindMatches();
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(TokenAt(play, 0, 2), "rx");
}

// ---------------------------------------------------------------- explosion areas

struct AreaCase {
  // Also used as the last part of the test's name, with the same limits as in ShapeCase.
  const char* name;
  const char* token;  // the exploding piece, at `at`
  Cell at;
  // NORMAL lets the kind of the piece decide the area, and the other values replace it: a column
  // breaker with CROSS clears its row as well, and NONE reduces a breaker to its own cell.
  BREAKER_EFFECT effect;
  // Includes the exploding piece's own cell and must not repeat a cell, because its size is also
  // used for the expected score.
  std::vector<Cell> area;  // every cell emptied
};

class AreaTest : public testing::TestWithParam<AreaCase> {};

// Comparing whole sets catches both a cell that was missed and one destroyed by mistake outside
// the area.
TEST_P(AreaTest, ExplosionEmptiesExactlyItsArea) {
  const AreaCase& c = GetParam();
  Play play(Background());
  Item* piece = Paint(play, c.at.first, c.at.second, scenario::KindOfToken(c.token));
  play.app().Step();
  piece->effect = c.effect;
  play.board().dropTime = 1;
  piece->Destroy(false);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(EmptyCells(play), std::set<Cell>(c.area.begin(), c.area.end()));
  // With dropTime 1 each emptied cell is worth one scoreItem, even where parts of an area overlap.
  // CrossX has 7 cells in the row, 5 in the column and 8 on the diagonals, less the shared centre:
  // 19 pieces.
  EXPECT_EQ(play.board().score, static_cast<int>(c.area.size()) * Configure::instance()->scoreItem);
}

// Both ends are included, and the defaults span the seven columns of the background.
std::vector<Cell> Row(int i, int from = 0, int to = 6) {
  std::vector<Cell> cells;
  for (int j = from; j <= to; ++j) cells.push_back({i, j});
  return cells;
}

// The defaults run from row 1 to row 5, leaving out the NONE row at the top.
std::vector<Cell> Column(int j, int from = 1, int to = 5) {
  std::vector<Cell> cells;
  for (int i = from; i <= to; ++i) cells.push_back({i, j});
  return cells;
}

// Going through a set drops the cells that parts share: a row of 7 and a column of 5 that cross
// give 11 cells, not 12.
std::vector<Cell> Join(std::vector<std::vector<Cell>> parts) {
  std::vector<Cell> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  std::set<Cell> unique(all.begin(), all.end());
  return {unique.begin(), unique.end()};
}

// The cases at an edge or in a corner check that an area is cut off at the board's border: the big
// column breaker in column 0 clears two columns instead of three, and the X in a corner has a
// single diagonal. The diagonals from (3, 3) end in row 1, as row 0 has no pieces. For the bomb
// with X, the inner diagonal cells already lie in the 3 x 3 square, so only the four outer ones
// are added.
INSTANTIATE_TEST_SUITE_P(
    Explosions, AreaTest,
    testing::Values(
        AreaCase{"Cookie", "b", {3, 3}, BREAKER_EFFECT::NORMAL, {{3, 3}}},
        AreaCase{"ColumnBreaker", "b|", {3, 3}, BREAKER_EFFECT::NORMAL, Column(3)},
        AreaCase{"RowBreaker", "b-", {3, 3}, BREAKER_EFFECT::NORMAL, Row(3)},
        AreaCase{"Bomb",
                 "b+",
                 {3, 3},
                 BREAKER_EFFECT::NORMAL,
                 Join({Row(2, 2, 4), Row(3, 2, 4), Row(4, 2, 4)})},
        AreaCase{"BombInACorner",
                 "b+",
                 {5, 0},
                 BREAKER_EFFECT::NORMAL,
                 {{4, 0}, {4, 1}, {5, 0}, {5, 1}}},
        AreaCase{"XBreaker",
                 "bx",
                 {3, 3},
                 BREAKER_EFFECT::NORMAL,
                 {{1, 1}, {1, 5}, {2, 2}, {2, 4}, {3, 3}, {4, 2}, {4, 4}, {5, 1}, {5, 5}}},
        AreaCase{"XBreakerInACorner",
                 "bx",
                 {5, 0},
                 BREAKER_EFFECT::NORMAL,
                 {{5, 0}, {4, 1}, {3, 2}, {2, 3}, {1, 4}}},
        AreaCase{"Cross", "b|", {3, 3}, BREAKER_EFFECT::CROSS, Join({Row(3), Column(3)})},
        AreaCase{"BigRow",
                 "b-",
                 {3, 3},
                 BREAKER_EFFECT::BIG_ROW_BREAKER,
                 Join({Row(2), Row(3), Row(4)})},
        AreaCase{"BigColumn",
                 "b|",
                 {3, 0},
                 BREAKER_EFFECT::BIG_COLUMN_BREAKER,
                 Join({Column(0), Column(1)})},
        AreaCase{"CrossX",
                 "b-",
                 {3, 3},
                 BREAKER_EFFECT::CROSS_X_BREAKER,
                 Join({Row(3),
                       Column(3),
                       {{1, 1}, {1, 5}, {2, 2}, {2, 4}, {4, 2}, {4, 4}, {5, 1}, {5, 5}}})},
        AreaCase{
            "BombX",
            "b+",
            {3, 3},
            BREAKER_EFFECT::BOMB_X_BREAKER,
            Join({Row(2, 2, 4), Row(3, 2, 4), Row(4, 2, 4), {{1, 1}, {1, 5}, {5, 1}, {5, 5}}})},
        AreaCase{"NoExplosion", "b-", {3, 3}, BREAKER_EFFECT::NONE, {{3, 3}}}),
    [](const testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST(ExplosionTest, AreaListsFollowTheirOrderAndSkipWhatDoesNotExist) {
  Play play(Picture({"# b y", "g . p", "y p b"}));
  Board& board = play.board();
  // Keeps null entries as ".", so that the comparisons can tell a cell without a piece from a cell
  // that is not in the list at all.
  auto kinds = [](const std::vector<Ref<Item>>& area) {
    std::vector<std::string> tokens;
    for (const Ref<Item>& piece : area)
      tokens.push_back(piece ? scenario::Token(piece->type) : ".");
    return tokens;
  };
  using Tokens = std::vector<std::string>;
  // The 3 x 3 square row by row; cells without a piece give empty entries (the NONE cell too).
  EXPECT_EQ(kinds(board.ItemAround(play.At(1, 1))),
            (Tokens{".", "b", "y", "g", ".", "p", "y", "p", "b"}));
  // At the corner the square shrinks to 2 x 2: cells off the board are left out, while the two on
  // the board without a piece still take a place in the list.
  EXPECT_EQ(kinds(board.ItemAround(play.At(0, 0))), (Tokens{".", "b", "g", "."}));
  // Both diagonals, top to bottom, left before right; pieces only.
  EXPECT_EQ(kinds(board.XCrossItems(play.At(1, 1))), (Tokens{"y", "y", "b"}));
  // The centre (1, 1) is empty, yet the far corner (0, 2) is still found: a gap does not stop a
  // diagonal.
  EXPECT_EQ(kinds(board.XCrossItems(play.At(2, 0))), (Tokens{"y", "y"}));
  EXPECT_EQ(kinds(board.ColumnItems(1)), (Tokens{"b", ".", "p"}));
  EXPECT_EQ(kinds(board.RowItems(1)), (Tokens{"g", ".", "p"}));
  // An index just past either end gives an empty list and not a failure, which lets callers ask
  // for a neighbouring line at the edge of the board.
  EXPECT_TRUE(board.ColumnItems(3).empty());
  EXPECT_TRUE(board.RowItems(-1).empty());
}

// ---------------------------------------------------------------- rainbows in explosions

TEST(ExplosionTest, RainbowCaughtInAnExplosionFirstClearsOneColour) {
  // The breaker at (3, 4) clears row 3 and so reaches the rainbow at (3, 1). The test first waits
  // for the state in which the rainbow's colour is being destroyed, then for the board to come to
  // rest.
  Play play(Background());
  Board& board = play.board();
  Paint(play, 3, 1, ITEM_TYPE::COOKIE_RAINBOW);
  Item* breaker = Paint(play, 3, 4, ITEM_TYPE::COOKIE_1_ROW_BREAKER);
  play.app().Step();
  board.dropTime = 1;
  breaker->Destroy(false);
  EXPECT_TRUE(play.app().RunUntil([&] { return board.state == GAME_STATE::DESTROYING_ITEMS; }, 2));
  EXPECT_TRUE(play.Settle());
  int missing = 0;
  for (ITEM_TYPE colour :
       {ITEM_TYPE::COOKIE_1, ITEM_TYPE::COOKIE_2, ITEM_TYPE::COOKIE_4, ITEM_TYPE::COOKIE_6}) {
    // Which colour the rainbow takes is left open, so the test counts the colours with no piece
    // left. Exactly one must be gone: 0 would mean that the rainbow cleared nothing.
    missing += play.Count(colour) == 0;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(play.Count(ITEM_TYPE::COOKIE_RAINBOW), 0);
}

// The counterpart of the test above: a rainbow destroyed directly, not caught by another piece's
// explosion, takes no colour with it, and only its own cell is emptied.
TEST(ExplosionTest, RainbowDestroyedOnItsOwnOnlyShowsItsEffect) {
  Play play(Background());
  turn_support::EnableSound();
  Item* rainbow = Paint(play, 3, 3, ITEM_TYPE::COOKIE_RAINBOW);
  play.app().Step();
  rainbow->Destroy(false);
  // The effect is not made inside the Destroy call but by the next frame, which is why the tests
  // below step once before they look for theirs.
  EXPECT_TRUE(GameObject::Find("Rainbow(Clone)") == nullptr);
  play.app().Step();
  EXPECT_TRUE(GameObject::Find("Rainbow(Clone)") != nullptr);
  ASSERT_TRUE(RunUntilDestroyed(play));
  EXPECT_EQ(EmptyCells(play), (std::set<Cell>{{3, 3}}));
  EXPECT_EQ(Plays(play, "rainbowExplode"), 1);
}

// ---------------------------------------------------------------- sounds and effects

TEST(ExplosionTest, RowBreakerShowsARotatedStripeInFrontOfTheBoardForOneSecond) {
  Play play(Background());
  turn_support::EnableSound();
  Item* breaker = Paint(play, 3, 3, ITEM_TYPE::COOKIE_5_ROW_BREAKER);
  play.app().Step();
  breaker->Destroy(false);
  play.app().Step();
  GameObject* stripe = GameObject::Find("StripeAnim5(Clone)");
  ASSERT_TRUE(stripe);
  // A quarter turn lays the stripe along the row, and its height must be that of the exploding
  // piece's cell.
  EXPECT_FLOAT_EQ(stripe->transform().localRotation, 90);
  EXPECT_FLOAT_EQ(stripe->transform().position().z, -12);
  EXPECT_NEAR(stripe->transform().position().y, play.board().NodeWorldPosition(3, 3).y, 1e-4f);
  EXPECT_TRUE(GameObject::Find("Striped (Red)(Clone)"));
  EXPECT_EQ(Plays(play, "colRowBreakerExplode"), 1);
  // The stripe is deleted while the test runs, so it is followed through a Ref, which turns null,
  // and not through the raw pointer.
  Ref<GameObject> watched = stripe;
  play.app().SetFastForward(false);
  // The two waits bracket the one-second life: the stripe is still there after 0.9 seconds and
  // gone after 1.1.
  play.Advance(0.9);
  EXPECT_TRUE(watched);
  play.Advance(0.2);
  EXPECT_FALSE(watched);
}

TEST(ExplosionTest, XBreakerShowsTwoStripesAtPlusAndMinusFortyFiveDegrees) {
  Play play(Background());
  Item* breaker = Paint(play, 3, 3, ITEM_TYPE::COOKIE_2_X_BREAKER);
  play.app().Step();
  breaker->Destroy(false);
  play.app().Step();
  // A multiset, because the two stripes may be found in either order and two with the same angle
  // must not be merged into one.
  std::multiset<float> rotations;
  for (GameObject* stripe : GameObject::FindAll("StripeAnim2(Clone)")) {
    rotations.insert(stripe->transform().localRotation);
  }
  EXPECT_EQ(rotations, (std::multiset<float>{-45, 45}));
}

TEST(ExplosionTest, BombEffectShowsOnlyForABombAndStandsInFront) {
  Play play(Background());
  turn_support::EnableSound();
  Item* bomb = Paint(play, 3, 3, ITEM_TYPE::COOKIE_4_BOMB_BREAKER);
  play.app().Step();
  bomb->Destroy(false);
  play.app().Step();
  GameObject* effect = GameObject::Find("Explosion (Purple)(Clone)");
  ASSERT_TRUE(effect);
  EXPECT_FLOAT_EQ(effect->transform().position().z, -12);
  EXPECT_EQ(Plays(play, "bombExplode"), 1);
  // The bomb's blast caught eight cookies: their crush is heard once thanks to the guard.
  play.app().Step();
  EXPECT_EQ(Plays(play, "cookieCrush"), 1);
  // The bomb and X combination explodes as a bomb too but is an X breaker: no bomb effect.
  Item* x = Paint(play, 1, 0, ITEM_TYPE::COOKIE_1_X_BREAKER);
  play.app().Step();
  x->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
  x->Destroy(false);
  play.app().Step();
  EXPECT_FALSE(GameObject::Find("Explosion (Blue)(Clone)"));
}

// ---------------------------------------------------------------- conversions

namespace {

// A piece without a renderer gives an empty path, so the comparison fails with a message instead
// of crashing the test.
std::string SpriteOf(const Item& piece) {
  const auto* renderer = piece.GetComponent<platform::SpriteRenderer>();
  return renderer ? renderer->sprite.path() : "";
}

}  // namespace

TEST(ExplosionTest, ConversionsKeepThePieceAndChangeKindColourAndSprite) {
  Play play(Picture({"# # # #", "o m y og", "y o b| g"}));
  Item* orange = play.PieceAt(1, 0);
  // The colour of the cookie carries over into the new kind, so orange gives the orange bomb. The
  // sprite is checked as well, because it has to change together with the type.
  orange->ChangeToBombBreaker();
  EXPECT_EQ(orange->type, ITEM_TYPE::COOKIE_3_BOMB_BREAKER);
  EXPECT_EQ(SpriteOf(*orange), "Prefabs/Cookies/orange_bomb_breaker");
  Item* yellow = play.PieceAt(1, 2);
  yellow->ChangeToXBreaker();
  EXPECT_EQ(yellow->type, ITEM_TYPE::COOKIE_6_X_BREAKER);
  EXPECT_EQ(SpriteOf(*yellow), "Prefabs/Cookies/yellow_x_breaker");
  // Only plain cookies become breakers.
  Item* gingerbread = play.PieceAt(1, 3);
  gingerbread->ChangeToBombBreaker();
  // The column or row draw cannot affect this check, since a refused conversion leaves the type as
  // it was.
  gingerbread->ChangeToColRowBreaker();
  EXPECT_EQ(gingerbread->type, ITEM_TYPE::GINGERBREAD_3);
  Item* breaker = play.PieceAt(2, 2);
  breaker->ChangeToXBreaker();
  EXPECT_EQ(breaker->type, ITEM_TYPE::COOKIE_1_COLUMN_BREAKER);
  // Any piece can become a rainbow.
  Item* marshmallow = play.PieceAt(1, 1);
  marshmallow->ChangeToRainbow();
  EXPECT_EQ(marshmallow->type, ITEM_TYPE::COOKIE_RAINBOW);
  // A rainbow belongs to no colour, so whatever colour value the piece had before must be reset to
  // 0.
  EXPECT_EQ(marshmallow->color, 0);
  EXPECT_EQ(SpriteOf(*marshmallow), "Prefabs/Cookies/rainbow");
}

// Converts all 35 pieces of the background one by one. A single draw shared by the whole board
// would give 35 of one kind and 0 of the other and fail the two lower bounds.
TEST(ExplosionTest, ColumnOrRowConversionIsDrawnForEachPiece) {
  Play play(Background());
  int columns = 0, rows = 0;
  for (int i = 1; i <= 5; ++i) {
    for (int j = 0; j < 7; ++j) {
      Item* piece = play.PieceAt(i, j);
      const int colour = piece->color;
      piece->ChangeToColRowBreaker();
      EXPECT_EQ(piece->color, colour);
      columns += Item::IsColumnBreaker(piece->type);
      rows += Item::IsRowBreaker(piece->type);
    }
  }
  // Each piece must have become exactly one of the two kinds. The bounds below are wide: with even
  // odds, 5 or fewer of a kind among 35 comes up about once in 90,000 runs.
  EXPECT_EQ(columns + rows, 35);
  EXPECT_GT(columns, 5);
  EXPECT_GT(rows, 5);
}
