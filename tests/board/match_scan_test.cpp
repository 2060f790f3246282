// Board::GetMatches skips the cells whose row and column runs are too short before it builds a
// cell's line; the lists it returns must be exactly those of FindMatches on every cell, in cell
// order, whatever the board holds (holes, cages, obstacles, specials, pieces being destroyed).
// FindMatches itself counts a run before it builds its list; its lists must be those of the
// flood, FindMoreMatches, that defines a line.

#include <gtest/gtest.h>

#include <vector>

#include "board/board.h"
#include "board/item.h"
#include "board/line_cells.h"
#include "board/node.h"
#include "board_harness.h"
#include "platform/random.h"

namespace {

using Lists = std::vector<std::vector<platform::Ref<Item>>>;

// Every cell's line, the way the scan is specified.
Lists EveryCell(const Board& board, FIND_DIRECTION direction, int matches) {
  Lists lists;
  for (const auto& cell : board.nodes) {
    if (!cell) continue;
    auto found = cell->FindMatches(direction, matches);
    if (!found.empty() && static_cast<int>(found.size()) >= matches) lists.push_back(found);
  }
  return lists;
}

// A cell's line by the flood: its row when that has `matches` pieces, else its column.
std::vector<platform::Ref<Item>> Flood(const Node& cell, FIND_DIRECTION direction, int matches) {
  const Item* piece = cell.item.get();
  if (!piece || !piece->Matchable()) return {};
  Node::MatchMap map;
  if (direction != FIND_DIRECTION::COLUMN) {
    cell.FindMoreMatches(piece->color, map, FIND_DIRECTION::ROW);
    if (static_cast<int>(map.size()) < matches) map.clear();
  }
  if (direction != FIND_DIRECTION::ROW) {
    cell.FindMoreMatches(piece->color, map, FIND_DIRECTION::COLUMN);
  }
  if (static_cast<int>(map.size()) < matches) map.clear();
  std::vector<platform::Ref<Item>> line;
  for (const auto& entry : map) line.push_back(entry.second);
  return line;
}

// Few colours make many lines; a few pieces are marked as being destroyed.
void Scramble(Board& board, platform::RandomService& random) {
  for (const auto& entry : board.GetListItems()) {
    Item* piece = entry.get();
    if (!piece) continue;
    if (piece->IsCookie()) {
      piece->color = random.Range(1, 4);
      piece->ChangeSpriteAndType(piece->color);
    }
    piece->destroying = random.Range(0, 12) == 0;
  }
}

void ClearDestroying(const Board& board) {
  for (const auto& entry : board.GetListItems()) {
    if (Item* piece = entry.get()) piece->destroying = false;
  }
}

constexpr FIND_DIRECTION kDirections[] = {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW,
                                          FIND_DIRECTION::COLUMN};

TEST(MatchScanTest, SkippingShortRunsGivesTheListsOfEveryCell) {
  BoardHarness harness(3);
  ASSERT_TRUE(harness.LoadLevel(192));  // holes, cages, marshmallows, a rainbow and a breaker
  ASSERT_TRUE(harness.RunUntilPlayable());
  Board* board = harness.board();
  platform::RandomService random(17);
  int boardsWithLines = 0;
  for (int round = 0; round < 200; ++round) {
    Scramble(*board, random);
    for (const FIND_DIRECTION direction : kDirections) {
      for (int matches = 3; matches <= 5; ++matches) {
        const Lists expected = EveryCell(*board, direction, matches);
        const Lists scanned = board->GetMatches(direction, matches);
        ASSERT_EQ(scanned, expected) << "round " << round << ", direction "
                                     << static_cast<int>(direction) << ", " << matches;
        if (direction == FIND_DIRECTION::NONE && matches == 3 && !expected.empty()) {
          ++boardsWithLines;
        }
      }
    }
  }
  ClearDestroying(*board);
  EXPECT_GT(boardsWithLines, 150) << "the boards tried must hold lines";
}

// FindMatches walks a run before it builds its list; its lists must be those of the flood,
// also where one piece stands in two neighbouring cells (the flood counts it once and stops).
TEST(MatchScanTest, FindMatchesGivesTheFloodsLines) {
  BoardHarness harness(5);
  ASSERT_TRUE(harness.LoadLevel(192));
  ASSERT_TRUE(harness.RunUntilPlayable());
  Board* board = harness.board();
  platform::RandomService random(23);
  const int cells = static_cast<int>(board->nodes.size());
  int lines = 0;
  for (int round = 0; round < 150; ++round) {
    Scramble(*board, random);
    Node* twin = nullptr;
    platform::Ref<Item> twinsOwn;
    Node* first = board->nodes[static_cast<size_t>(random.Range(0, cells))].get();
    if (first && round % 2 == 0) {
      twin = first->RightNeighbor() ? first->RightNeighbor() : first->BottomNeighbor();
      if (twin) {
        twinsOwn = twin->item;
        twin->item = first->item;
      }
    }
    for (const FIND_DIRECTION direction : kDirections) {
      for (int matches = 3; matches <= 5; ++matches) {
        for (const auto& entry : board->nodes) {
          const Node* cell = entry.get();
          if (!cell) continue;
          const auto found = cell->FindMatches(direction, matches);
          ASSERT_EQ(found, Flood(*cell, direction, matches))
              << "round " << round << ", cell " << cell->i << "," << cell->j;
          lines += !found.empty();
        }
        ASSERT_EQ(board->GetMatches(direction, matches), EveryCell(*board, direction, matches))
            << "round " << round;
      }
    }
    if (twin) twin->item = twinsOwn;
  }
  ClearDestroying(*board);
  EXPECT_GT(lines, 1000) << "the boards tried must hold lines";
}

// The resolution keeps one picture of the board through a pass: the pieces it hands to Destroy
// (caged ones among them) leave it, and it must then give the lists and every cell's line the
// board itself gives.
TEST(MatchScanTest, APictureWithoutTheDestroyedPiecesScansAsTheBoard) {
  BoardHarness harness(7);
  ASSERT_TRUE(harness.LoadLevel(192));
  ASSERT_TRUE(harness.RunUntilPlayable());
  Board* board = harness.board();
  platform::RandomService random(31);
  int destroyed = 0;
  for (int round = 0; round < 60; ++round) {
    Scramble(*board, random);
    LineCells picture(*board);
    for (const auto& entry : board->GetListItems()) {
      Item* piece = entry.get();
      if (!piece || random.Range(0, 5) != 0) continue;
      destroyed += !piece->destroying;
      piece->Destroy(false);
    }
    picture.ForgetDestroyed();
    for (const FIND_DIRECTION direction : kDirections) {
      for (int matches = 3; matches <= 5; ++matches) {
        ASSERT_EQ(picture.Matches(direction, matches), EveryCell(*board, direction, matches))
            << "round " << round;
        for (const auto& entry : board->nodes) {
          const Node* cell = entry.get();
          if (!cell) continue;
          ASSERT_EQ(picture.LineThrough(cell->i, cell->j, direction, matches),
                    cell->FindMatches(direction, matches))
              << "round " << round << ", cell " << cell->i << "," << cell->j;
        }
      }
    }
  }
  ClearDestroying(*board);
  EXPECT_GT(destroyed, 500) << "the rounds must destroy pieces";
}

}  // namespace
