#pragma once
// LineCells: the board's cells as the line rules read them, flat and in cell order (column +
// row * width): the piece a line would take in from each cell (there, matchable, not being
// destroyed, placed; null otherwise) and its colour. Taken in one pass over the cells, so that
// the scans read two arrays instead of every cell's and piece's handles.
//
// A picture describes the board when it was taken. A holder that hands pieces to Destroy calls
// ForgetDestroyed before asking again, and takes a new picture after anything else changed (a
// fall, new pieces, a kind changed). The pieces are held by plain pointers: they stay valid within
// the frame the picture was taken in (objects leave the world at the end of a frame), never longer.
//
//   const LineCells cells(board);
//   for (const auto& line : cells.Matches(FIND_DIRECTION::NONE, 3)) ...

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "board/board_types.h"
#include "platform/object.h"

class Board;
class Item;

class LineCells {
 public:
  using Line = std::vector<platform::Ref<Item>>;

  explicit LineCells(const Board& board);
  // Not copied: the picture points into its own arrays.
  LineCells(const LineCells&) = delete;
  LineCells& operator=(const LineCells&) = delete;

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Board::GetMatches of the pictured board: one list per cell that lies in a line of at least
  // `matches` pieces, in cell order.
  std::vector<Line> Matches(FIND_DIRECTION direction, int matches) const;
  // Node::FindMatches of the cell (row, column) of the pictured board.
  Line LineThrough(int row, int column, FIND_DIRECTION direction, int matches) const;
  // Pieces that began their destruction since the picture was taken join no line any more: their
  // cells read as holding none. (Destroy changes nothing else a scan reads at once; its effects
  // start with its tween's first frame.)
  void ForgetDestroyed();

  // The piece a line takes in from the cell (row, column), null for none or outside the grid.
  Item* PieceAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
    return pieces_[static_cast<size_t>(column + row * columns_)];
  }
  // The colour a line takes in from each cell, in cell order; kJoinsNothing for none.
  const int* keys() const { return keys_; }
  static constexpr int kJoinsNothing = std::numeric_limits<int>::min();  // no colour has it

 private:
  static constexpr size_t kLocalCells = 256;  // boards up to 16 x 16 keep the picture inline

  int rows_ = 0, columns_ = 0;
  size_t size_ = 0;
  Item** pieces_ = nullptr;
  int* keys_ = nullptr;
  std::array<Item*, kLocalCells> localPieces_;
  std::array<int, kLocalCells> localKeys_;
  std::vector<Item*> spillPieces_;
  std::vector<int> spillKeys_;
};
