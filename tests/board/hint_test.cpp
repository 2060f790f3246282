// Hints: the searches with their patterns, the idle checker and display, no-move detection with
// the popup, the slide and the regeneration.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/tween.h"

using scenario::Level;
using scenario::Play;
using Cells = std::vector<std::pair<int, int>>;

namespace {

// 7 x 7 with an empty top row; colour (2i + j) mod 5 of blue, green, orange, purple, red, so no
// two neighbours share a colour and no swap makes a line. `yellow` cells turn yellow, `cells`
// take any token.
std::vector<std::string> NoMoveBoard(const Cells& yellow = {},
                                     const std::map<std::pair<int, int>, std::string>& cells = {}) {
  std::vector<std::string> rows;
  for (int i = 0; i < 7; ++i) {
    std::string row;
    for (int j = 0; j < 7; ++j) {
      std::string token = i == 0 ? "#" : std::string(1, "bgopr"[(2 * i + j) % 5]);
      if (std::find(yellow.begin(), yellow.end(), std::make_pair(i, j)) != yellow.end()) {
        token = "y";
      }
      if (const auto found = cells.find({i, j}); found != cells.end()) token = found->second;
      if (j) row += ' ';
      row += token;
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> Cages(const Cells& caged) {
  std::vector<std::string> rows;
  for (int i = 0; i < 7; ++i) {
    std::string row;
    for (int j = 0; j < 7; ++j) {
      const bool cage = std::find(caged.begin(), caged.end(), std::make_pair(i, j)) != caged.end();
      row += std::string(j ? " " : "") + (cage ? "c" : ".");
    }
    rows.push_back(row);
  }
  return rows;
}

Cells HintCells(Board& board) {
  Cells cells;
  for (const auto& piece : board.hintItems) {
    if (piece && piece->node) cells.push_back({piece->node->i, piece->node->j});
  }
  return cells;
}

// ------------------------------------------------------------------ searches

TEST(HintSearch, TheNoMoveBoardHasNoHint) {
  Play play({.items = NoMoveBoard()});
  ASSERT_TRUE(play.started());
  EXPECT_FALSE(play.board().GetHintByRainbowItem());
  EXPECT_FALSE(play.board().GetHintByBreaker());
  EXPECT_FALSE(play.board().GetHintByColor());
  EXPECT_TRUE(play.board().hintItems.empty());
}

struct ColourHint {
  const char* name;
  Cells yellow;  // the mover, then the two line cells
  Cells caged;
  Cells hint;  // expected hintItems; empty = none
};

void PrintTo(const ColourHint& c, std::ostream* out) {
  *out << c.name;
}

class ColourPattern : public ::testing::TestWithParam<ColourHint> {};

// X is (3, 3) in every case: the cell the mover swaps with.
TEST_P(ColourPattern, FindsTheMoverAndTheLineItJoins) {
  const ColourHint& c = GetParam();
  Level level{.items = NoMoveBoard(c.yellow)};
  if (!c.caged.empty()) level.cages = Cages(c.caged);
  Play play(level);
  ASSERT_TRUE(play.started());
  EXPECT_EQ(play.board().GetHintByColor(), !c.hint.empty());
  EXPECT_EQ(HintCells(play.board()), c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ColourPattern,
    ::testing::Values(
        ColourHint{"P1BelowLineLeft", {{4, 3}, {3, 2}, {3, 1}}, {}, {{4, 3}, {3, 2}, {3, 1}}},
        ColourHint{"P2AboveLineLeft", {{2, 3}, {3, 2}, {3, 1}}, {}, {{2, 3}, {3, 2}, {3, 1}}},
        ColourHint{"P3BelowLineRight", {{4, 3}, {3, 4}, {3, 5}}, {}, {{4, 3}, {3, 4}, {3, 5}}},
        ColourHint{"P4AboveLineRight", {{2, 3}, {3, 4}, {3, 5}}, {}, {{2, 3}, {3, 4}, {3, 5}}},
        ColourHint{"P5RightLineUp", {{3, 4}, {2, 3}, {1, 3}}, {}, {{3, 4}, {2, 3}, {1, 3}}},
        ColourHint{"P6RightLineDown", {{3, 4}, {4, 3}, {5, 3}}, {}, {{3, 4}, {4, 3}, {5, 3}}},
        ColourHint{"P7LeftLineUp", {{3, 2}, {2, 3}, {1, 3}}, {}, {{3, 2}, {2, 3}, {1, 3}}},
        ColourHint{"P8LeftLineDown", {{3, 2}, {4, 3}, {5, 3}}, {}, {{3, 2}, {4, 3}, {5, 3}}},
        ColourHint{"P9LeftLineRight", {{3, 2}, {3, 4}, {3, 5}}, {}, {{3, 2}, {3, 4}, {3, 5}}},
        ColourHint{"P10RightLineLeft", {{3, 4}, {3, 2}, {3, 1}}, {}, {{3, 4}, {3, 2}, {3, 1}}},
        ColourHint{"P11AboveLineDown", {{2, 3}, {4, 3}, {5, 3}}, {}, {{2, 3}, {4, 3}, {5, 3}}},
        ColourHint{"P12BelowLineUp", {{4, 3}, {2, 3}, {1, 3}}, {}, {{4, 3}, {2, 3}, {1, 3}}},
        // x x _ x with an x under the gap: the mover below is found first.
        ColourHint{
            "GapWithPieceBelow", {{3, 1}, {3, 2}, {3, 4}, {4, 3}}, {}, {{4, 3}, {3, 2}, {3, 1}}},
        // A caged mover cannot move; a caged line piece still lines up.
        ColourHint{"CagedMover", {{4, 3}, {3, 2}, {3, 1}}, {{4, 3}}, {}},
        ColourHint{"CagedLinePiece", {{4, 3}, {3, 2}, {3, 1}}, {{3, 1}}, {{4, 3}, {3, 2}, {3, 1}}},
        // The middle pattern: the mover completes a line through X with the piece opposite.
        ColourHint{"MiddleSideMover", {{3, 2}, {2, 3}, {4, 3}}, {}, {{3, 2}, {2, 3}, {4, 3}}},
        ColourHint{"MiddleSideMoverCaged", {{3, 2}, {2, 3}, {4, 3}}, {{3, 2}}, {}},
        ColourHint{"MiddleTopMover", {{3, 2}, {3, 4}, {2, 3}}, {}, {{3, 2}, {3, 4}, {2, 3}}},
        ColourHint{"MiddleTopMoverCaged", {{3, 2}, {3, 4}, {2, 3}}, {{2, 3}}, {}},
        ColourHint{
            "MiddleFourLeftMoves", {{3, 2}, {3, 4}, {2, 3}, {4, 3}}, {}, {{3, 2}, {2, 3}, {4, 3}}},
        ColourHint{"MiddleFourRightMoves",
                   {{3, 2}, {3, 4}, {2, 3}, {4, 3}},
                   {{3, 2}},
                   {{3, 4}, {2, 3}, {4, 3}}},
        ColourHint{"MiddleFourTopMoves",
                   {{3, 2}, {3, 4}, {2, 3}, {4, 3}},
                   {{3, 2}, {3, 4}},
                   {{3, 2}, {3, 4}, {2, 3}}},
        ColourHint{"MiddleFourBottomMoves",
                   {{3, 2}, {3, 4}, {2, 3}, {4, 3}},
                   {{3, 2}, {3, 4}, {2, 3}},
                   {{3, 2}, {3, 4}, {4, 3}}},
        ColourHint{"MiddleFourAllCaged",
                   {{3, 2}, {3, 4}, {2, 3}, {4, 3}},
                   {{3, 2}, {3, 4}, {2, 3}, {4, 3}},
                   {}}),
    [](const ::testing::TestParamInfo<ColourHint>& info) { return info.param.name; });

TEST(HintSearch, OnlyColoursInPlayAreSearched) {
  // Yellow is not in play: its line is not offered (only gingerbreads of it, say).
  Level level{.items = NoMoveBoard({{4, 3}, {3, 2}, {3, 1}}), .cookies = "1,1,1,1,1,0"};
  Play play(level);
  ASSERT_TRUE(play.started());
  EXPECT_FALSE(play.board().GetHintByColor());
}

TEST(HintSearch, TwoAdjacentBreakersAreAHint) {
  // The breakers keep the colours of the cookies they replace, so no colour move appears.
  Play play({.items = NoMoveBoard({}, {{{3, 3}, "r|"}, {{3, 4}, "b+"}})});
  ASSERT_TRUE(play.started());
  EXPECT_FALSE(play.board().GetHintByColor());
  EXPECT_FALSE(play.board().GetHintByRainbowItem());
  ASSERT_TRUE(play.board().GetHintByBreaker());
  EXPECT_EQ(HintCells(play.board()), (Cells{{3, 4}, {3, 3}})) << "the neighbour first";
}

TEST(HintSearch, ACagedBreakerIsNoPartner) {
  Level level{.items = NoMoveBoard({}, {{{3, 3}, "r|"}, {{3, 4}, "b+"}}), .cages = Cages({{3, 4}})};
  Play play(level);
  ASSERT_TRUE(play.started());
  EXPECT_FALSE(play.board().GetHintByBreaker());
}

TEST(HintSearch, RainbowNextToACookieIsAHint) {
  Play play({.items = NoMoveBoard({}, {{{3, 3}, "@"}})});
  ASSERT_TRUE(play.started());
  ASSERT_TRUE(play.board().GetHintByRainbowItem());
  EXPECT_EQ(HintCells(play.board()), (Cells{{3, 3}}));
}

TEST(HintSearch, RainbowAmongPiecesItCannotCombineWithIsNoHint) {
  // A rainbow swapped with a marshmallow, a gingerbread or a collectible makes no combo and no
  // line: the swap would be undone, so it is no move.
  Play play(
      {.items = NoMoveBoard(
           {}, {{{3, 3}, "@"}, {{2, 3}, "m"}, {{4, 3}, "$1"}, {{3, 2}, "m"}, {{3, 4}, "pg"}})});
  ASSERT_TRUE(play.started());
  EXPECT_FALSE(play.board().GetHintByRainbowItem());
}

TEST(HintSearch, CagedRainbowIsNoHint) {
  Level level{.items = NoMoveBoard({}, {{{3, 3}, "@"}}), .cages = Cages({{3, 3}})};
  Play play(level);
  ASSERT_TRUE(play.started());
  EXPECT_FALSE(play.board().GetHintByRainbowItem());
}

TEST(Shuffle, KeepsTheEntriesAndMixesTheirOrder) {
  Play play({.items = NoMoveBoard()});
  std::set<std::vector<int>> orders;
  for (int k = 0; k < 40; ++k) {
    std::vector<int> list = {1, 2, 3, 4, 5, 6};
    std::vector<int>& same = Board::Shuffle(list);
    EXPECT_EQ(&same, &list) << "in place";
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    orders.insert(list);
  }
  EXPECT_GT(orders.size(), 20u);
  std::vector<int> one = {7};
  EXPECT_EQ(Board::Shuffle(one), std::vector<int>{7});
  std::vector<int> none;
  EXPECT_TRUE(Board::Shuffle(none).empty());
}

TEST(NoMoveRegenerate, RecoloursOnlyMovablePlainCookies) {
  Level level{.items = {"# # # # #", "b g| @ o+ bg", "p m c2 rr $1", "o r p b g"},
              .cages = {". . . . .", ". . . . .", ". . . . .", "c . . . ."},
              .cookies = "0,0,0,0,0,1"};
  Play play(level);
  ASSERT_TRUE(play.started());
  play.board().NoMoveRegenerate();
  EXPECT_EQ(play.Row(1), "y g| @ o+ bg");
  EXPECT_EQ(play.Row(2), "y m c2 rr $1") << "obstacles and collectibles keep their kind";
  EXPECT_EQ(play.Row(3), "o y y y y") << "the caged cookie does not move, so it stays";
  EXPECT_EQ(play.PieceAt(3, 1)->color, 6);
}

// ------------------------------------------------------------------ checker and display

Level OneMoveLevel() {
  return {.items = NoMoveBoard({{4, 3}, {3, 2}, {3, 1}})};
}

bool Wiggling() {
  return platform::Tweens::IsTweening("HintAnimation");
}

TEST(HintChecker, ShowsTheHintAfterTenIdleSecondsAndRepeatsIt) {
  Play play(OneMoveLevel(), {.showHint = true});
  ASSERT_TRUE(play.started());
  const double start = play.Now();
  EXPECT_EQ(play.board().checkHintCall, 1);
  ASSERT_TRUE(play.app().RunUntil(Wiggling, 12));
  EXPECT_NEAR(play.Now() - start, 10, 0.15);
  EXPECT_EQ(HintCells(play.board()), (Cells{{4, 3}, {3, 2}, {3, 1}}));
  EXPECT_EQ(play.board().showHintCall, 1);
  play.Advance(0.5);
  EXPECT_NE(play.PieceAt(4, 3)->transform().localRotation, 0) << "a hint piece wiggles";
  EXPECT_EQ(play.PieceAt(4, 4)->transform().localRotation, 0) << "the others stand still";
  play.Advance(0.8);  // the 1 s wiggle and the 0.2 s turn back are over
  EXPECT_FALSE(Wiggling());
  EXPECT_NEAR(play.PieceAt(4, 3)->transform().localRotation, 0, 1e-3);
  // 1.5 s after the wiggle began the checker starts again.
  ASSERT_TRUE(play.app().RunUntil([&] { return play.board().showHintCall == 0; }, 1));
  EXPECT_NEAR(play.Now() - start, 11.5, 0.15);
  EXPECT_EQ(play.board().checkHintCall, 1);
  const double again = play.Now();
  ASSERT_TRUE(play.app().RunUntil(Wiggling, 12));
  EXPECT_NEAR(play.Now() - again, 10, 0.15);
}

TEST(HintChecker, AFallRestartsTheIdleCount) {
  Play play(OneMoveLevel(), {.showHint = true});
  ASSERT_TRUE(play.started());
  const double start = play.Now();
  play.Advance(5.5);
  play.board().Drop();  // a fall pass, as after a booster
  ASSERT_TRUE(play.app().RunUntil(Wiggling, 20));
  // The checker counts whole seconds: the fall at 5.5 s zeroes the count at the 6 s tick, so the
  // hint waits nine more ticks instead of showing at 10 s.
  EXPECT_NEAR(play.Now() - start, 15, 0.05);
}

TEST(HintChecker, OnlyOneCheckerRuns) {
  Play play(OneMoveLevel(), {.showHint = true});
  ASSERT_TRUE(play.started());
  play.board().StartSequence(play.board().CheckHint());
  play.board().Hint();
  EXPECT_EQ(play.board().checkHintCall, 1);
  ASSERT_TRUE(play.app().RunUntil(Wiggling, 12));
  play.app().Step();
  EXPECT_EQ(play.board().checkHintCall, 0);
  EXPECT_EQ(play.board().showHintCall, 1);
}

TEST(HintChecker, MovesAddedAfterTheLastTurnLeaveOneCheckerRunning) {
  Play play(OneMoveLevel(), {.showHint = true});
  ASSERT_TRUE(play.started());
  Board& board = play.board();
  // The out-of-moves offer is open: the checker has counted its seconds and waits for the board.
  board.PauseForPopup();
  play.Advance(11);
  EXPECT_FALSE(Wiggling());
  EXPECT_EQ(board.checkHintCall, 1);
  // The player takes the moves: the handler resets the guard and starts a checker.
  board.ResumeAfterPopup();
  board.RestartHint();
  const double start = play.Now();
  play.Advance(1);
  EXPECT_FALSE(Wiggling()) << "the older checker stopped instead of showing a hint";
  EXPECT_EQ(board.checkHintCall, 1);
  ASSERT_TRUE(play.app().RunUntil(Wiggling, 12));
  EXPECT_NEAR(play.Now() - start, 10, 0.15);
  play.app().Step();
  EXPECT_EQ(board.checkHintCall, 0);
}

TEST(HintChecker, DoesNothingWhenHintsAreOff) {
  Play play({.items = NoMoveBoard()}, {.showHint = false});
  ASSERT_TRUE(play.started());
  play.Advance(14);
  EXPECT_EQ(play.board().checkHintCall, 0);
  EXPECT_FALSE(Wiggling());
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP) << "no no-move detection either";
  EXPECT_FALSE(platform::GameObject::Find("NoMatchesdPopup(Clone)"));
}

TEST(HintChecker, ASwapHidesTheHint) {
  Play play(OneMoveLevel(), {.showHint = true});
  ASSERT_TRUE(play.started());
  ASSERT_TRUE(play.app().RunUntil(Wiggling, 12));
  play.Advance(0.3);
  play.Drag(4, 3, 3, 3);
  EXPECT_FALSE(Wiggling());
  EXPECT_TRUE(play.board().hintItems.empty());
}

TEST(HintDisplay, HideHintTurnsThePiecesBackUpright) {
  Play play(OneMoveLevel(), {.showHint = true});
  ASSERT_TRUE(play.started());
  ASSERT_TRUE(play.board().GetHintByColor());
  play.board().StartSequence(play.board().ShowHint());
  play.Advance(0.4);
  platform::Ref<Item> mover = play.PieceAt(4, 3);
  EXPECT_NE(mover->transform().localRotation, 0);
  play.board().HideHint();
  EXPECT_TRUE(play.board().hintItems.empty());
  EXPECT_FALSE(Wiggling());
  play.Advance(0.25);
  EXPECT_NEAR(mover->transform().localRotation, 0, 1e-3);
}

// ------------------------------------------------------------------ no move

TEST(NoMove, PopupSlideRegenerationAndBack) {
  Play play({.items = NoMoveBoard()}, {.showHint = true});
  ASSERT_TRUE(play.started());
  Board& board = play.board();
  const std::string before = play.Picture();
  ASSERT_TRUE(
      play.app().RunUntil([&] { return board.state == GAME_STATE::NO_MATCHES_REGENERATING; }, 12));
  EXPECT_TRUE(board.lockSwap);
  EXPECT_TRUE(platform::GameObject::Find("NoMatchesdPopup(Clone)"));
  EXPECT_TRUE(play.app().SoundPlayed("UIPopupNoMatches"));

  // The popup closes after 1 s, then the board slides one screen width to the left.
  platform::Camera* camera = platform::Camera::main();
  const float away = -2 * camera->aspect() * camera->orthographicSize();
  float leftmost = 0;
  ASSERT_TRUE(play.app().RunUntil(
      [&] {
        leftmost = std::min(leftmost, board.transform().position().x);
        return board.state == GAME_STATE::WAITING_USER_SWAP;
      },
      5));
  EXPECT_LT(leftmost, away + 0.5f) << "off the screen (the ease overshoots a little)";
  EXPECT_FLOAT_EQ(board.transform().position().x, 0) << "back in place";
  EXPECT_NE(play.Picture(), before) << "recoloured";
  EXPECT_TRUE(play.Settle());
  EXPECT_TRUE(board.GetHintByRainbowItem() || board.GetHintByBreaker() || board.GetHintByColor())
      << "the regenerated board has a move";
  EXPECT_FALSE(board.lockSwap);
  EXPECT_EQ(board.checkHintCall, 1) << "the resolution's end of turn restarted the checker";
}

TEST(NoMove, ASecondCheckerLeavesAnOpenPopupAlone) {
  Play play({.items = NoMoveBoard()}, {.showHint = true});
  ASSERT_TRUE(play.started());
  platform::GameObject::Create("NoMatchesdPopup(Clone)");
  const std::string before = play.Picture();
  play.Advance(11);
  EXPECT_EQ(play.board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_FALSE(play.board().lockSwap);
  EXPECT_EQ(play.board().checkHintCall, 0);
  EXPECT_EQ(play.Picture(), before);
}

TEST(NoMove, TwoColoursMayNeedSeveralPassesAndGetThere) {
  // Only (1, 3) moving down into (2, 3) can line up with (2, 1) and (2, 2): with two colours one
  // pass in four gives the three the same colour.
  Play play({.items = {"# # # # #", "c1 c1 c1 g c1", "c1 b b g c1", "c1 c1 c1 c1 c1"},
             .cookies = "1,1,0,0,0,0"},
            {.seed = 5, .showHint = true});
  ASSERT_TRUE(play.started());
  ASSERT_TRUE(play.app().RunUntil(
      [&] { return play.board().state == GAME_STATE::NO_MATCHES_REGENERATING; }, 12));
  ASSERT_TRUE(
      play.app().RunUntil([&] { return play.board().state == GAME_STATE::WAITING_USER_SWAP; }, 10));
  const int mover = play.PieceAt(1, 3)->color;
  EXPECT_EQ(play.PieceAt(2, 1)->color, mover);
  EXPECT_EQ(play.PieceAt(2, 2)->color, mover);
  EXPECT_EQ(play.Count(ITEM_TYPE::COOKIE_RAINBOW), 0) << "recolouring found the move";
}

TEST(NoMove, ABoardRecolouringCannotHelpGetsARainbow) {
  // Two movable cookies among chocolates: no colours can ever make a line of three.
  Play play({.items = {"# # # #", "c1 c1 c1 c1", "c1 b o c1", "c1 c1 c1 c1"}}, {.showHint = true});
  ASSERT_TRUE(play.started());
  ASSERT_TRUE(play.app().RunUntil(
      [&] { return play.board().state == GAME_STATE::NO_MATCHES_REGENERATING; }, 12));
  ASSERT_TRUE(
      play.app().RunUntil([&] { return play.board().state == GAME_STATE::WAITING_USER_SWAP; }, 10));
  EXPECT_TRUE(play.Settle());
  EXPECT_EQ(play.Count(ITEM_TYPE::COOKIE_RAINBOW), 1);
  EXPECT_TRUE(play.board().GetHintByRainbowItem()) << "the player has a move again";
  EXPECT_FALSE(play.board().lockSwap);
}

TEST(NoMove, ABoardWithoutAnyMoveEndsTheCheckerInsteadOfLooping) {
  // Nothing but chocolates and rock candies and one cookie: no swap is possible at all.
  Play play({.items = {"# # # #", "c1 rr c2 c1", "c1 b rr c1", "rr c1 c1 rr"}}, {.showHint = true});
  ASSERT_TRUE(play.started());
  ASSERT_TRUE(play.app().RunUntil(
      [&] { return play.board().state == GAME_STATE::NO_MATCHES_REGENERATING; }, 12));
  ASSERT_TRUE(play.app().RunUntil(
      [&] {
        return play.board().state == GAME_STATE::WAITING_USER_SWAP &&
               play.board().checkHintCall == 0;
      },
      10))
      << "the regeneration gave up within its bound";
  EXPECT_FALSE(play.board().lockSwap) << "boosters can still be used";
  EXPECT_FLOAT_EQ(play.board().transform().position().x, 0);
  play.Advance(15);
  EXPECT_NE(play.board().state, GAME_STATE::NO_MATCHES_REGENERATING) << "no loop of popups";
}

}  // namespace
