// Board::GetMatches skips the cells whose row and column runs are too short before it builds a
// cell's line; the lists it returns must be exactly those of FindMatches on every cell, in cell
// order, whatever the board holds (holes, cages, obstacles, specials, pieces being destroyed).

#include <gtest/gtest.h>

#include <vector>

#include "board/board.h"
#include "board/item.h"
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

TEST(MatchScanTest, SkippingShortRunsGivesTheListsOfEveryCell) {
  BoardHarness harness(3);
  ASSERT_TRUE(harness.LoadLevel(192));  // holes, cages, marshmallows, a rainbow and a breaker
  ASSERT_TRUE(harness.RunUntilPlayable());
  Board* board = harness.board();
  platform::RandomService random(17);
  int boardsWithLines = 0;
  for (int round = 0; round < 200; ++round) {
    // Few colours make many lines; a few pieces are marked as being destroyed.
    for (const auto& entry : board->GetListItems()) {
      Item* piece = entry.get();
      if (!piece) continue;
      if (piece->IsCookie()) {
        piece->color = random.Range(1, 4);
        piece->ChangeSpriteAndType(piece->color);
      }
      piece->destroying = random.Range(0, 12) == 0;
    }
    for (const FIND_DIRECTION direction :
         {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN}) {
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
  for (const auto& entry : board->GetListItems()) {
    if (Item* piece = entry.get()) piece->destroying = false;
  }
  EXPECT_GT(boardsWithLines, 150) << "the boards tried must hold lines";
}

}  // namespace
