// Damage to marshmallows, chocolate and rock candy around a destroyed piece, and the gingerbread
// men: where they climb, when they escape and when new ones are generated.

#include <gtest/gtest.h>

#include <ostream>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/sprite.h"

using scenario::Level;
using scenario::Play;

namespace {

// ------------------------------------------------------------------ neighbour damage

struct Damage {
  // This name becomes the last part of the test's full name, so it must be unique within the table
  // and made of letters and digits.
  const char* name;
  const char* destroyed;                    // the piece at (2, 2)
  const char *top, *right, *bottom, *left;  // its neighbours
  // Passed straight to Destroy. Only the Collectible row sets it.
  bool forced;
  // Written to the board just before the piece is destroyed, so a row can choose the phase of the
  // game without playing up to it.
  GAME_STATE state;
  // Four tokens separated by single spaces, with "." for a cell that no longer holds a piece. The
  // text is compared whole, so order and spacing matter.
  const char* after;  // the neighbours afterwards, top right bottom left
};

// GoogleTest finds this overload through the argument's type and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* out) {
  *out << d.name;
}

class NeighbourDamage : public ::testing::TestWithParam<Damage> {};

// Builds a small board around the piece at (2, 2), destroys that piece directly rather than
// through a match, and compares its four neighbours with the row's expected text. No swap is made,
// so any change to the neighbours starts from this one Destroy.
TEST_P(NeighbourDamage, FollowsTheKindOfTheDestroyedPiece) {
  const Damage& d = GetParam();
  // The row's pieces form a plus: top at (1, 2), left at (2, 1), right at (2, 3), bottom at (3,
  // 2). The leading std::string is needed because two char pointers cannot be joined with +.
  Play play({.items = {"# # # # #", std::string("o p ") + d.top + " p o",
                       std::string("p ") + d.left + " " + d.destroyed + " " + d.right + " p",
                       std::string("o p ") + d.bottom + " p o"}});
  ASSERT_TRUE(play.started());
  // Set after the start and before Destroy, so that the destruction runs under the state of this
  // row.
  play.board().state = d.state;
  play.PieceAt(2, 2)->Destroy(d.forced);
  Board* board = &play.board();
  // Destruction takes several frames. The neighbours are read only once the board counts no piece
  // as being destroyed; a timeout fails the test here instead of comparing a half-finished board.
  ASSERT_TRUE(play.app().RunUntil([board] { return board->destroyingItems == 0; }, 3));
  play.app().Step(2);
  // An emptied cell has no piece to ask for a type, so it is turned into the "." used by the
  // expected strings.
  auto token = [&](int i, int j) {
    const Item* piece = play.PieceAt(i, j);
    return piece ? scenario::Token(piece->type) : std::string(".");
  };
  EXPECT_EQ(token(1, 2) + " " + token(2, 3) + " " + token(3, 2) + " " + token(2, 1), d.after);
}

// In the Cookie row a destroyed r removes the marshmallow on top, turns c2 into c1, removes the rr
// below and leaves the br on the left: ". c1 . br". The Rainbow row differs in sparing the rock
// candy. The later rows expect all four neighbours unchanged.
INSTANTIATE_TEST_SUITE_P(Kinds, NeighbourDamage,
                         ::testing::Values(
                             // A cookie destroys a marshmallow, takes a chocolate layer and
                             // destroys a rock candy of its own colour only.
                             Damage{"Cookie", "r", "m", "c2", "rr", "br", false,
                                    GAME_STATE::WAITING_USER_SWAP, ". c1 . br"},
                             Damage{"Rainbow", "@", "m", "c2", "rr", "m", false,
                                    GAME_STATE::WAITING_USER_SWAP, ". c1 rr ."},
                             Damage{"Gingerbread", "rg", "m", "c2", "rr", "br", false,
                                    GAME_STATE::WAITING_USER_SWAP, "m c2 rr br"},
                             Damage{"Marshmallow", "m", "m", "c1", "rr", "m", false,
                                    GAME_STATE::WAITING_USER_SWAP, "m c1 rr m"},
                             Damage{"Chocolate", "c1", "m", "c2", "rr", "m", false,
                                    GAME_STATE::WAITING_USER_SWAP, "m c2 rr m"},
                             Damage{"RockCandy", "rr", "m", "c2", "rr", "m", false,
                                    GAME_STATE::WAITING_USER_SWAP, "m c2 rr m"},
                             Damage{"Collectible", "$1", "m", "c2", "rr", "m", true,
                                    GAME_STATE::WAITING_USER_SWAP, "m c2 rr m"},
                             // During the pre-win auto-play the obstacles are spared.
                             Damage{"CookieDuringPreWin", "r", "m", "c2", "rr", "m", false,
                                    GAME_STATE::PRE_WIN_AUTO_PLAYING, "m c2 rr m"}),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           return info.param.name;
                         });

// The target starts at 3. The first hit turns c2 into a single layer and the second removes it,
// each taking one off the target: 3 - 2 = 1.
TEST(Chocolate, EveryLayerCountsForTheTarget) {
  Play play({.items = {"# # #", "o c2 o", "p o p"}, .targets = {"12,3"}});
  ASSERT_TRUE(play.started());
  Board* board = &play.board();
  for (int hit = 0; hit < 2; ++hit) {
    // The chocolate must still stand in its cell before each hit. If the first hit removed it
    // outright, the next line would dereference null.
    ASSERT_TRUE(play.PieceAt(1, 1));
    play.PieceAt(1, 1)->Destroy(false);
    ASSERT_TRUE(play.app().RunUntil([board] { return board->destroyingItems == 0; }, 3));
    play.app().Step(2);
  }
  EXPECT_EQ(board->TargetLeft(1), 1) << "a two-layer chocolate counts twice";
  EXPECT_FALSE(play.PieceAt(1, 1)) << "gone after its last layer";
}

// ------------------------------------------------------------------ gingerbread: the walk up

struct Walk {
  const char* name;
  std::vector<std::string> items;  // the gingerbread stands in the bottom row, column 1
  // Same grid shape as items, with c on a caged cell. Left empty when the case has no cages.
  std::vector<std::string> cages;
  // The two negative values must stay apart: -1 expects a null answer, -2 expects the
  // gingerbread's own piece.
  int upperRow;  // row of the piece GetUpperItem answers in column 1; -1 none; -2 itself
};

void PrintTo(const Walk& w, std::ostream* out) {
  *out << w.name;
}

class GingerbreadWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(GingerbreadWalk, FindsThePieceItWouldClimbInto) {
  const Walk& w = GetParam();
  Play play({.items = w.items, .cages = w.cages});
  ASSERT_TRUE(play.started());
  // The cases have one to three rows, so the gingerbread's row is worked out from the board
  // instead of being fixed.
  const int bottom = play.board().rows() - 1;
  const Item* upper = play.board().GetUpperItem(play.At(bottom, 1));
  if (w.upperRow == -1) {
    EXPECT_EQ(upper, nullptr);
  } else if (w.upperRow == -2) {
    EXPECT_EQ(upper, play.PieceAt(bottom, 1)) << "blocked: the gingerbread itself";
  } else {
    EXPECT_EQ(upper, play.PieceAt(w.upperRow, 1));
  }
}

// What blocks the way matters less than where it stands. A chocolate or an empty cell directly
// above gives the gingerbread itself (-2), but the same thing beyond a hole gives null (-1). A
// cookie beyond a hole is still found, at row 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, GingerbreadWalk,
    ::testing::Values(
        Walk{"CookieAbove", {"# # #", "o b o", "p bg p"}, {}, 1},
        Walk{"ChocolateAbove", {"# # #", "o c2 o", "p bg p"}, {}, -2},
        Walk{"RockCandyAbove", {"# # #", "o rr o", "p bg p"}, {}, -2},
        Walk{"CagedAbove", {"# # #", "o b o", "p bg p"}, {". . .", ". c .", ". . ."}, -2},
        Walk{"EmptyAbove", {"# # #", "o . o", "p bg p"}, {}, -2},
        Walk{"TopRow", {"o bg o"}, {}, -1}, Walk{"HoleThenTop", {"# # #", "o bg o"}, {}, -1},
        Walk{"OverAHoleToACookie", {"o b o", "p ~ p", "o bg o"}, {}, 0},
        Walk{"OverAHoleToAChocolate", {"o c2 o", "p ~ p", "o bg o"}, {}, -1},
        Walk{"OverAHoleToAnEmptyCell", {"o . o", "p ~ p", "o bg o"}, {}, -1}),
    [](const ::testing::TestParamInfo<Walk>& info) { return info.param.name; });

// ------------------------------------------------------------------ gingerbread: the turn

Level ClimbingLevel() {
  // Blue gingerbread at (3, 1) under a red cookie; green at (3, 3) under a chocolate; yellow at
  // (1, 3) right under the top. Swapping (3, 4) and (3, 5) lines up the reds of column 5.
  return {.items = {"# # # # # #", "o p b yg b r", "p r o c2 o r", "b bg p gg r b", "o p r o b p"},
          .cookies = "0,0,0,0,0,1",
          .weights = "10,10,10,10,10,10",
          .targets = {"11,5"},
          .properties = {{"gingerbread", "1,1,1,1,1,1"},
                         {"gingerbread_weight", "10,10,10,10,10,10"},
                         {"gingerbread_generate_marker", "0"},
                         {"gingerbread_max_on_board", "6"}}};
}

// One real swap drives the whole turn, and the board is then checked for the three fates set up in
// the level: a climb, a block and an escape.
TEST(GingerbreadTurn, ClimbsIsBlockedAndEscapesAfterTheTurn) {
  Play play(ClimbingLevel());
  ASSERT_TRUE(play.started());
  // The pieces are held by reference before the swap, because afterwards they may stand in other
  // cells. Looking them up again by position would not show that the same piece moved.
  platform::Ref<Item> climber = play.PieceAt(3, 1);
  platform::Ref<Item> above = play.PieceAt(2, 1);
  platform::Ref<Item> blocked = play.PieceAt(3, 3);
  platform::Ref<Item> escaping = play.PieceAt(1, 3);
  ASSERT_TRUE(play.Swap(3, 4, 3, 5));

  ASSERT_TRUE(climber && above && blocked && escaping);
  EXPECT_EQ(climber->node.get(), play.At(2, 1)) << "one cell up";
  EXPECT_EQ(above->node.get(), play.At(3, 1)) << "the cookie took its place";
  // The node alone shows only the logical move; this checks that the piece is also drawn at its
  // new cell, within a small tolerance.
  EXPECT_LT((climber->transform().localPosition - play.At(2, 1)->SlotPosition()).Length(), 0.01f);
  EXPECT_EQ(blocked->node.get(), play.At(3, 3)) << "a chocolate above blocks it";
  EXPECT_EQ(escaping->type, ITEM_TYPE::COOKIE_6) << "escaped as a plain cookie";
  EXPECT_TRUE(play.app().SoundPlayed("gingerbreadExplode"));
  EXPECT_EQ(play.board().TargetLeft(1), 5) << "an escape is not counted";
  EXPECT_TRUE(play.board().skipGenerateGingerbread);
  // The level's marker is column 0, whose bottom cell is (4, 0). It still holds its original o, so
  // nothing was generated there.
  EXPECT_EQ(play.PieceAt(4, 0)->type, ITEM_TYPE::COOKIE_3) << "no gingerbread after an escape";
  EXPECT_EQ(play.board().moveLeft, 19) << "the climb spends no move";
}

// After the first climb the gingerbread stands at (2, 1) under a plain p at (1, 1), so no obstacle
// blocks a second climb. The refusal has to come from the once-per-touch rule.
TEST(GingerbreadTurn, ClimbsOnlyOncePerTouch) {
  Play play(ClimbingLevel());
  ASSERT_TRUE(play.started());
  platform::Ref<Item> climber = play.PieceAt(3, 1);
  EXPECT_TRUE(play.board().MoveGingerbread());
  // Gives the first climb time to finish, so the second call is not refused merely because a move
  // is still running.
  play.Advance(0.5);
  EXPECT_EQ(climber->node.get(), play.At(2, 1));
  EXPECT_FALSE(play.board().MoveGingerbread()) << "until the player touches a piece again";
  EXPECT_EQ(climber->node.get(), play.At(2, 1));
}

// A small level in which generation can succeed. Tests vary one argument at a time: markers names
// the columns, max the most gingerbreads allowed on the board, target the goal as kind and amount.
Level GenerationLevel(const std::string& markers, const std::string& max,
                      const std::string& target = "11,5") {
  return {.items = {"# # #", "o p o", "p o p"},
          .targets = {target},
          .properties = {{"gingerbread", "1,1,1,1,1,1"},
                         {"gingerbread_weight", "10,10,10,10,10,10"},
                         {"gingerbread_generate_marker", markers},
                         {"gingerbread_max_on_board", max}}};
}

// The longest run of skips goes 0, 1, 2, and the next call must generate and return the count to
// 0. The maximum of 100 cannot be reached on a 3 by 3 grid, so a false result can only be the coin
// toss.
TEST(GingerbreadGeneration, TheCoinTossSkipsAtMostTwiceInARow) {
  Play play(GenerationLevel("1", "100"), {.seed = 11});
  ASSERT_TRUE(play.started());
  Board& board = play.board();
  int skips = 0, thirdChances = 0;
  for (int turn = 0; turn < 60; ++turn) {
    // A success leaves this flag set, and generation is refused while it is set. Clearing it makes
    // each pass of the loop count as a new turn.
    board.generatingGingerbread = false;
    const int before = board.skipGingerbreadCount;
    const bool generated = board.GenerateGingerbread();
    ASSERT_LE(board.skipGingerbreadCount, 2);
    if (before == 2) {
      ++thirdChances;
      EXPECT_TRUE(generated) << "the third chance always goes ahead";
    }
    if (generated) {
      EXPECT_EQ(board.skipGingerbreadCount, 0);
      EXPECT_TRUE(board.generatingGingerbread);
    } else {
      ++skips;
      EXPECT_EQ(board.skipGingerbreadCount, before + 1);
    }
  }
  EXPECT_GT(skips, 0);
  EXPECT_GT(thirdChances, 0) << "pick another seed: no double skip happened";
  EXPECT_TRUE(play.PieceAt(2, 1)->IsGingerbread()) << "placed in the marker's bottom cell";
}

struct Refusal {
  const char* name;
  Level level;
  // Copied to the board's skipGenerateGingerbread and generatingGingerbread before the call.
  bool skip, generating;
};

void PrintTo(const Refusal& r, std::ostream* out) {
  *out << r.name;
}

class GingerbreadNotGenerated : public ::testing::TestWithParam<Refusal> {};

TEST_P(GingerbreadNotGenerated, LeavesTheBoardAlone) {
  const Refusal& r = GetParam();
  // Each seed gets a fresh board, so nothing carries over from one attempt to the next.
  for (uint64_t seed = 1; seed <= 4; ++seed) {  // whatever the coin toss
    Play play(r.level, {.seed = seed});
    ASSERT_TRUE(play.started());
    const std::string before = play.Picture();
    play.board().skipGenerateGingerbread = r.skip;
    play.board().generatingGingerbread = r.generating;
    // With two skips already counted the toss must go ahead, so a refusal can only come from the
    // guard under test and not from bad luck.
    play.board().skipGingerbreadCount = 2;
    EXPECT_FALSE(play.board().GenerateGingerbread());
    EXPECT_EQ(play.Picture(), before);
  }
}

// Each row breaks a single condition of a level that would otherwise generate: for example "2,5,1"
// is a target of another kind, "11,0" has nothing left to collect, and marker 7 lies beyond
// columns 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Guards, GingerbreadNotGenerated,
    ::testing::Values(Refusal{"NoGingerbreadTarget", GenerationLevel("1", "5", "2,5,1"), false,
                              false},
                      Refusal{"TargetReached", GenerationLevel("1", "5", "11,0"), false, false},
                      Refusal{"AfterAnEscape", GenerationLevel("1", "5"), true, false},
                      Refusal{"OncePerTurn", GenerationLevel("1", "5"), false, true},
                      Refusal{"NoMarkers", GenerationLevel("", "5"), false, false},
                      Refusal{"MarkerOutsideTheGrid", GenerationLevel("7", "5"), false, false}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// The pg at (1, 1) already fills the maximum of 1. The count staying at 2 shows that neither a
// success, which resets it to 0, nor a skip, which adds one, took place.
TEST(GingerbreadGeneration, StopsAtTheMostAllowedOnTheBoard) {
  Level level = GenerationLevel("1", "1");
  level.items = {"# # #", "o pg o", "p o p"};
  Play play(level);
  ASSERT_TRUE(play.started());
  play.board().skipGingerbreadCount = 2;
  EXPECT_FALSE(play.board().GenerateGingerbread());
  EXPECT_EQ(play.board().skipGingerbreadCount, 2) << "refused before the coin toss";
  EXPECT_FALSE(play.board().generatingGingerbread);
}

struct Change {
  const char* name;
  std::vector<std::string> items;  // the piece changed is at (2, 1)
  ITEM_TYPE after;
};

void PrintTo(const Change& c, std::ostream* out) {
  *out << c.name;
}

class ChangeToGingerbread : public ::testing::TestWithParam<Change> {};

// Calls the change directly on one piece and checks its type in every case. Colour, effect, sprite
// and sound are checked only where a change is expected, which is the first three rows.
TEST_P(ChangeToGingerbread, TurnsOnlyWhatMayBecomeAGingerbread) {
  const Change& c = GetParam();
  Play play({.items = c.items});
  ASSERT_TRUE(play.started());
  Item* piece = play.PieceAt(2, 1);
  // Gives the piece a breaker effect beforehand, so that finding NORMAL later proves the change
  // reset it, even for a plain cookie.
  piece->effect = BREAKER_EFFECT::CROSS;
  const ITEM_TYPE before = piece->type;
  piece->ChangeToGingerbread(ITEM_TYPE::GINGERBREAD_4);
  EXPECT_EQ(piece->type, c.after);
  if (c.after == ITEM_TYPE::GINGERBREAD_4 && before != c.after) {
    EXPECT_EQ(piece->color, 4);
    EXPECT_EQ(piece->effect, BREAKER_EFFECT::NORMAL);
    EXPECT_EQ(piece->GetComponent<platform::SpriteRenderer>()->sprite.path(),
              Configure::Gingerbread4());
    EXPECT_TRUE(play.app().SoundPlayed("gingerbread"));
  }
}

// Two rows are easy to misread. AlreadyAGingerbread keeps type 1 although type 4 was asked for,
// and BelowAGingerbread stays a cookie because of the rg directly above it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChangeToGingerbread,
    ::testing::Values(
        Change{"PlainCookie", {"# # #", "o p o", "p o p"}, ITEM_TYPE::GINGERBREAD_4},
        Change{"Breaker", {"# # #", "o p o", "p o+ p"}, ITEM_TYPE::GINGERBREAD_4},
        Change{"Rainbow", {"# # #", "o p o", "p @ p"}, ITEM_TYPE::GINGERBREAD_4},
        Change{"AlreadyAGingerbread", {"# # #", "o p o", "p bg p"}, ITEM_TYPE::GINGERBREAD_1},
        Change{"BelowAGingerbread", {"# # #", "o rg o", "p o p"}, ITEM_TYPE::COOKIE_3},
        Change{"Marshmallow", {"# # #", "o p o", "p m p"}, ITEM_TYPE::MARSHMALLOW},
        Change{"Chocolate", {"# # #", "o p o", "p c3 p"}, ITEM_TYPE::CHOCOLATE_3_LAYER},
        Change{"RockCandy", {"# # #", "o p o", "p or p"}, ITEM_TYPE::ROCK_CANDY_3},
        Change{"Collectible", {"# # #", "o p o", "p $2 p"}, ITEM_TYPE::COLLECTIBLE_2}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// Destroying the only gingerbread takes the target from 2 to 1, unlike an escape, which leaves it
// unchanged.
TEST(GingerbreadTarget, CountsADestroyedGingerbread) {
  Play play({.items = {"# # #", "o p o", "p bg p"}, .targets = {"11,2"}});
  ASSERT_TRUE(play.started());
  EXPECT_TRUE(play.board().IsGingerbreadTarget());
  EXPECT_EQ(play.board().GingerbreadOnBoard().size(), 1u);
  play.PieceAt(2, 1)->Destroy(false);
  play.app().Step(2);
  EXPECT_EQ(play.board().TargetLeft(1), 1);
}

}  // namespace
