// Fall and refill: straight falls, diagonal slides past blockers with their paths, the spawn rule
// for new pieces (pass-through rows included), collectible and marshmallow generation, and fall
// animations whose time depends only on the height fallen.
//
// Most cases call Board::Drop() on a board at rest: every cell assignment is made before Drop
// returns, so the logical result can be read at once and the animation watched afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "turn_support.h"

using platform::Ref;
using platform::Vec3;
using scenario::Play;
using turn_support::Clear;
using turn_support::Picture;
using turn_support::PiecePosition;

namespace {

constexpr float kFrame = 1.0f / 60;

float CellFall() {
  return Configure::instance()->dropTime;
}

// Runs until no piece falls; the game seconds it took.
double RunFalls(Play& play) {
  const double start = play.Now();
  EXPECT_TRUE(play.app().RunUntil([&] { return play.board().droppingItems == 0; }, 10));
  return play.Now() - start;
}

void ExpectAt(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

}  // namespace

TEST(FallTest, PiecesFallStraightIntoTheEmptyCellsBelowInOneCellsTime) {
  Play play(Picture({"# # #", "r g b", ". . .", "y b g"}));
  Board& board = play.board();
  Item* red = play.PieceAt(1, 0);
  board.Drop();
  // The cells are assigned at once; the pieces catch up afterwards.
  EXPECT_EQ(play.Picture(), "# # #\n. . .\nr g b\ny b g\n");
  EXPECT_EQ(board.droppingItems, 3);
  EXPECT_TRUE(red->dropping);
  EXPECT_TRUE(red->dropPath.empty());
  ExpectAt(red->gameObject()->transform().localPosition, board.NodeLocalPosition(1, 0));
  EXPECT_NEAR(RunFalls(play), CellFall(), kFrame + 1e-6);
  ExpectAt(PiecePosition(play, 2, 0), board.NodeLocalPosition(2, 0));
  EXPECT_FALSE(red->dropping);
}

TEST(FallTest, AColumnFallsToTheLowestEmptyCellAboveItsFirstBlocker) {
  Play play(Picture({"# #", "r g", ". b", "y .", ". y", "c1 .", ". g"}));
  Board& board = play.board();
  board.Drop();
  // Column 0: red and yellow stop on the chocolate. Column 1 falls to the bottom, keeping its
  // order; then the cell under the chocolate takes column 1's yellow by a diagonal slide and
  // column 1 falls again.
  EXPECT_EQ(play.Picture(), "# #\n. .\n. .\nr .\ny g\nc1 b\ny g\n");
  EXPECT_TRUE(play.PieceAt(6, 0)->dropPath.size() >= 2);
  EXPECT_NEAR(RunFalls(play), 3 * CellFall(), kFrame + 1e-6);
}

TEST(FallTest, PieceAbovePassThroughCellsFallsStraightThroughThem) {
  Play play(Picture({"# # #", "r g b", "~ ~ ~", ". . .", "y b g"}));
  Board& board = play.board();
  Item* red = play.PieceAt(1, 0);
  board.Drop();
  EXPECT_EQ(play.Row(3), "r g b");
  EXPECT_TRUE(red->dropPath.empty());
  EXPECT_NEAR(RunFalls(play), 2 * CellFall(), kFrame + 1e-6);
  ExpectAt(PiecePosition(play, 3, 0), board.NodeLocalPosition(3, 0));
}

TEST(FallTest, BlockedColumnIsFilledByDiagonalSlidesFromItsNeighbour) {
  Play play(Picture({"? ? ?", "? ? ?", "? ? ?", "? c1 ?", "? . ?", "? . ?"}));
  Board& board = play.board();
  Ref<Item> corner = play.PieceAt(3, 0);  // slides into the bottom cell under the chocolate
  Ref<Item> above = play.PieceAt(2, 0);   // falls into (3, 0), then slides into (4, 1)
  Ref<Item> right = play.PieceAt(3, 2);
  const Vec3 topOfColumn0 = PiecePosition(play, 0, 0);
  board.Drop();
  EXPECT_EQ(play.PieceAt(5, 1), corner.get());
  EXPECT_EQ(play.PieceAt(4, 1), above.get());
  EXPECT_EQ(play.PieceAt(3, 2), right.get());  // the left neighbour is tried first
  EXPECT_EQ(play.PieceAt(3, 1)->type, ITEM_TYPE::CHOCOLATE_1_LAYER);
  // Each slide runs from its source's slot; a piece still above it starts from where it stands.
  const std::vector<Vec3> cornerPath = {
      board.NodeLocalPosition(3, 0), board.NodeLocalPosition(4, 1), board.NodeLocalPosition(5, 1)};
  ASSERT_EQ(corner->dropPath.size(), cornerPath.size());
  for (size_t k = 0; k < cornerPath.size(); ++k) ExpectAt(corner->dropPath[k], cornerPath[k]);
  ASSERT_EQ(above->dropPath.size(), 3u);
  ExpectAt(above->dropPath[0], board.NodeLocalPosition(2, 0));
  ExpectAt(above->dropPath[2], board.NodeLocalPosition(4, 1));
  // The column that lost two pieces falls and gets two new ones, stacked above its old top.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(play.PieceAt(i, 0)) << "row " << i;
  ExpectAt(PiecePosition(play, 0, 0), topOfColumn0 + Vec3(0, 2 * Board::NodeSize(), 0));
  ExpectAt(PiecePosition(play, 1, 0), topOfColumn0 + Vec3(0, Board::NodeSize(), 0));
  // A diagonal step costs no more than a straight one: every fall here is two rows.
  EXPECT_NEAR(RunFalls(play), 2 * CellFall(), kFrame + 1e-6);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 3; ++j) ExpectAt(PiecePosition(play, i, j), board.NodeLocalPosition(i, j));
  }
  EXPECT_TRUE(corner->dropPath.empty());
}

TEST(FallTest, ThreeNewPiecesStartOneTwoAndThreeCellsAboveTheColumnAndArriveTogether) {
  Play play(Picture({". . .", ". . .", ". . .", "y b g"}));
  Board& board = play.board();
  board.Drop();
  for (int i = 0; i < 3; ++i) {
    ExpectAt(PiecePosition(play, i, 1), board.NodeLocalPosition(i - 3, 1));
  }
  EXPECT_EQ(board.droppingItems, 9);
  play.Advance(3 * CellFall() - 2 * kFrame);
  EXPECT_EQ(board.droppingItems, 9);
  EXPECT_NEAR(RunFalls(play), 2 * kFrame, kFrame + 1e-6);
}

TEST(FallTest, NewPiecesUnderTwoPassThroughRowsStartInsideThem) {
  Play play(Picture({"~ ~", "~ ~", ". .", ". .", "y b"}));
  Board& board = play.board();
  board.Drop();
  // Stacked upward from just above the first storing cell, all falling two cells.
  ExpectAt(PiecePosition(play, 3, 0), board.NodeLocalPosition(1, 0));
  ExpectAt(PiecePosition(play, 2, 0), board.NodeLocalPosition(0, 0));
  EXPECT_NEAR(RunFalls(play), 2 * CellFall(), kFrame + 1e-6);
}

TEST(FallTest, PieceWithinATenthOfItsSlotIsNotAnimated) {
  Play play(Picture({"# # #", "r g p", "y b o"}));
  Board& board = play.board();
  Item* red = play.PieceAt(1, 0);
  Item* green = play.PieceAt(1, 1);
  const Vec3 redSlot = board.NodeLocalPosition(1, 0);
  red->gameObject()->transform().localPosition = redSlot + Vec3(0.05f, 0.09f, 0);
  green->gameObject()->transform().localPosition = board.NodeLocalPosition(1, 1) + Vec3(0, 0.2f, 0);
  board.Drop();
  EXPECT_FALSE(red->dropping);
  EXPECT_TRUE(green->dropping);
  EXPECT_EQ(board.droppingItems, 1);
  RunFalls(play);
  ExpectAt(green->gameObject()->transform().localPosition, board.NodeLocalPosition(1, 1));
}

TEST(FallTest, FallResetsTheHintIdleCountdownAndEachLandingPlaysTheGuardedDropSound) {
  Play play(Picture({"# # #", "r g b", ". . .", "y b g"}));
  turn_support::EnableSound();
  Board& board = play.board();
  board.resetHintTime = false;
  board.Drop();
  EXPECT_TRUE(board.resetHintTime);
  RunFalls(play);
  // Three pieces land in the same frame: the guard lets the first one be heard.
  EXPECT_EQ(turn_support::Plays(play, "drop"), 1);
}

TEST(FallTest, CollectiblesEnterOnlyTheTopRowOfTheirMarkerColumns) {
  scenario::Level level = Picture({". . .", ". . .", ". . ."});
  level.targets = {"5,6,2"};
  level.properties = {{"collectible_max_on_board", "1"}, {"collectible_generate_marker", "1"}};
  Play play(level);
  Board& board = play.board();
  int entered = 0;
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) Clear(play, i, j);
    }
    board.Drop();
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const Item* piece = play.PieceAt(i, j);
        ASSERT_TRUE(piece);
        if (!piece->IsCollectible()) continue;
        EXPECT_EQ(i, 0);
        EXPECT_EQ(j, 1);
        EXPECT_EQ(piece->type, ITEM_TYPE::COLLECTIBLE_2);
        ++entered;
      }
    }
    RunFalls(play);
  }
  EXPECT_GT(entered, 5);  // a coin toss per chance
}

TEST(FallTest, NoCollectibleEntersWhileTheBoardHoldsItsMaximum) {
  scenario::Level level = Picture({". . .", ". . .", "$2 b g"});
  level.targets = {"5,6,2"};
  level.properties = {{"collectible_max_on_board", "1"}};
  Play play(level);
  for (int round = 0; round < 20; ++round) {
    for (int j = 0; j < 3; ++j) Clear(play, 0, j);
    play.board().Drop();
    EXPECT_EQ(play.board().CollectibleOnBoard(0), 1);
  }
}

TEST(FallTest, CheckGenerateCollectibleListsEachMissingPieceOnce) {
  scenario::Level level = Picture({". . .", "$2 . .", "$3 b g"});
  level.targets = {"5,3,2", "5,1,3", "5,2,4"};
  level.properties = {{"collectible_max_on_board", "4"}};
  Play play(level);
  const std::vector<ITEM_TYPE> expected = {ITEM_TYPE::COLLECTIBLE_2, ITEM_TYPE::COLLECTIBLE_2,
                                           ITEM_TYPE::COLLECTIBLE_4, ITEM_TYPE::COLLECTIBLE_4};
  EXPECT_EQ(play.board().CheckGenerateCollectible(), expected);
}

TEST(FallTest, AtMostOneMarshmallowIsMadePerRefill) {
  scenario::Level level = Picture({". . . .", ". . . .", ". . . .", ". . . ."});
  level.targets = {"3,20"};
  Play play(level);
  Board& board = play.board();
  int rounds = 0, withMarshmallow = 0;
  for (; rounds < 20; ++rounds) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) Clear(play, i, j);
    }
    board.Drop();
    const int made = board.MarshmallowOnBoard();
    EXPECT_LE(made, 1);
    withMarshmallow += made;
    RunFalls(play);
  }
  EXPECT_GT(withMarshmallow, 0);
}

TEST(FallTest, MarshmallowsStopWhenTheBoardHoldsWhatTheTargetStillNeeds) {
  scenario::Level level = Picture({"m . .", "m . .", "b g y"});
  level.targets = {"3,3"};
  level.properties = {{"marshmallow_more_than_target", "1"}};
  Play play(level);
  EXPECT_TRUE(play.board().CheckGenerateMarshmallow());  // 2 on the board < 3 + 1
  play.board().target1Left = 1;
  EXPECT_FALSE(play.board().CheckGenerateMarshmallow());  // 2 < 1 + 1 is false
}

namespace {

// The drop targets as the rule reads, cell by cell: every piece bottom up, the cell below looked
// up again each time. The board's own walk must hand every piece to the same cell.
void DropTargetsCellByCell(Board& board) {
  for (int j = 0; j < board.columns(); ++j) {
    for (int i = board.rows() - 1; i >= 0; --i) {
      Node* cell = board.GetNode(i, j);
      if (!cell || !cell->item) continue;
      Node* below = board.GetNode(i + 1, j);
      if (!below || below->item || !cell->item->Movable() || !below->CanGoThrough()) continue;
      Node* target = below;
      for (int r = i + 2; r < board.rows(); ++r) {
        Node* further = board.GetNode(r, j);
        if (!further) continue;
        if (!further->CanGoThrough() || (further->item && !further->item->Movable())) break;
        if (!further->item && further->CanStoreItem()) target = further;
      }
      if (!target->item && target->CanStoreItem()) board.AssignItem(cell->item.get(), target);
    }
  }
}

// Where each cell's piece stood before: "i,j" per cell, "-" for an empty cell, row by row.
std::string Origins(Play& play, const std::map<const Item*, std::string>& start) {
  std::string text;
  for (int i = 0; i < play.board().rows(); ++i) {
    for (int j = 0; j < play.board().columns(); ++j) {
      const Item* piece = play.PieceAt(i, j);
      const auto found = piece ? start.find(piece) : start.end();
      text += found == start.end() ? "-" : found->second;
      text += j + 1 < play.board().columns() ? " " : "\n";
    }
  }
  return text;
}

std::map<const Item*, std::string> PiecePlaces(Play& play) {
  std::map<const Item*, std::string> places;
  for (int i = 0; i < play.board().rows(); ++i) {
    for (int j = 0; j < play.board().columns(); ++j) {
      if (const Item* piece = play.PieceAt(i, j)) {
        places[piece] = std::to_string(i) + "," + std::to_string(j);
      }
    }
  }
  return places;
}

// The level played twice with the same seed, one board at a time (a board's calls go to the app
// that is current): once given the board's drop targets, once the cell-by-cell rule; every piece
// must land in the same cell.
void ExpectSameDropTargets(const scenario::Level& level, const std::string& name) {
  const auto landings = [&](const std::function<void(Board&)>& dropTargets) {
    Play play(level);
    EXPECT_TRUE(play.started()) << name;
    const auto start = PiecePlaces(play);
    const std::string before = play.Picture();
    dropTargets(play.board());
    return before + "->\n" + play.Picture() + Origins(play, start);
  };
  EXPECT_EQ(landings([](Board& board) { board.SetDropTargets(); }), landings(DropTargetsCellByCell))
      << name;
}

}  // namespace

TEST(FallTest, DropTargetsOfTheColumnWalkAreThoseOfTheCellByCellRule) {
  struct Case {
    const char* name;
    scenario::Level level;
  };
  const std::vector<Case> cases = {
      {"gaps, pass-through cells and holes",
       Picture({"r g b y", ". ~ . .", "~ . # .", ". . . p", ". y . ."})},
      {"pieces stop on a chocolate and fall past movable pieces below it",
       Picture({"r g", "c1 .", ". b", "y .", ". ."})},
      {"a rock candy and a marshmallow in the fall",
       Picture({"r g b", ". m .", "br . .", ". . y", ". . ."})},
      {"caged pieces stay, the pieces above them stop",
       {.items = {"r g b", "y . p", ". o .", ". . ."},
        .cages = {"c . .", ". . .", ". c .", ". . ."}}},
      {"a full board and an empty one", Picture({"? ? ?", "? ? ?", ". . .", ". . ."})},
  };
  for (const Case& test : cases) ExpectSameDropTargets(test.level, test.name);

  // Scrambled boards: every token the fall treats differently, at random.
  const std::vector<std::string> tokens = {"?", "?", "?", ".", ".", "#", "~", "c1", "m", "br"};
  platform::RandomService random(23);
  for (int board = 0; board < 60; ++board) {
    scenario::Level level;
    for (int i = 0; i < 6; ++i) {
      std::string row, cages;
      for (int j = 0; j < 5; ++j) {
        row += tokens[static_cast<size_t>(random.Range(0, static_cast<int>(tokens.size())))] +
               (j < 4 ? " " : "");
        cages += std::string(random.Range(0, 8) == 0 ? "c" : ".") + (j < 4 ? " " : "");
      }
      level.items.push_back(row);
      level.cages.push_back(cages);
    }
    ExpectSameDropTargets(level, "scrambled board " + std::to_string(board));
  }
}

namespace {

// Every piece's position, bit for bit (a -0 differs from a 0), and whether it falls.
std::string PieceStates(Play& play) {
  std::string text;
  for (int i = 0; i < play.board().rows(); ++i) {
    for (int j = 0; j < play.board().columns(); ++j) {
      const Item* piece = play.PieceAt(i, j);
      if (!piece) continue;
      const Vec3 at = piece->gameObject()->transform().localPosition;
      text += std::to_string(i) + "," + std::to_string(j) + (piece->dropping ? " falls " : " ") +
              std::to_string(at.x) + (std::signbit(at.x) ? "(-)" : "") + " " +
              std::to_string(at.y) + "\n";
    }
  }
  return text + "falling " + std::to_string(play.board().droppingItems);
}

}  // namespace

// The board's drop leaves the pieces that rest exactly on their slots alone; it must do what
// asking every piece to drop does, for pieces on their slots, a little off (snapped), far off
// (animated), on a -0 where the slot has 0, and with a path of their own.
TEST(FallTest, DropItemsDoesWhatEveryPiecesOwnDropDoes) {
  const scenario::Level level = Picture({"? ? ?", "? ? ?", "? ? ?", "? ? ?"});
  const auto displace = [](Play& play) {
    Board& board = play.board();
    const auto place = [&](int i, int j, Vec3 offset) {
      play.PieceAt(i, j)->gameObject()->transform().localPosition =
          board.NodeLocalPosition(i, j) + offset;
    };
    place(0, 0, Vec3(0.05f, 0, 0));  // within the snap distance
    place(1, 2, Vec3(0, 1.5f, 0));   // above its slot: falls
    place(2, 0, Vec3(0, -0.4f, 0));  // below it: rises
    Vec3 middle = board.NodeLocalPosition(3, 1);
    ASSERT_EQ(middle.x, 0.0f);
    middle.x = -0.0f;  // the same number, another bit pattern
    play.PieceAt(3, 1)->gameObject()->transform().localPosition = middle;
    // A diagonal slide from the cell up left, standing where it starts.
    place(2, 2, board.NodeLocalPosition(1, 1) - board.NodeLocalPosition(2, 2));
    play.PieceAt(2, 2)->dropPath = {board.NodeLocalPosition(1, 1), board.NodeLocalPosition(2, 2)};
  };
  // One board at a time: a board's calls go to the app that is current.
  const auto states = [&](const std::function<void(Play&)>& drop) {
    Play play(level);
    EXPECT_TRUE(play.started());
    displace(play);
    std::string text = PieceStates(play) + "\n->\n";
    drop(play);
    text += PieceStates(play) + "\n->\n";
    RunFalls(play);
    return text + PieceStates(play);
  };
  const std::string walked = states([](Play& play) {
    play.board().DropItems();
    EXPECT_EQ(play.board().droppingItems, 3);  // the snapped two do not fall
  });
  const std::string reference = states([](Play& play) {
    for (int j = 0; j < play.board().columns(); ++j) {
      for (int i = play.board().rows() - 1; i >= 0; --i) {
        if (Item* piece = play.PieceAt(i, j)) piece->Drop();
      }
    }
  });
  EXPECT_EQ(walked, reference);
}
