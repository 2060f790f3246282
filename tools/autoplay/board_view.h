#pragma once
// BoardView: a still picture of a board for choosing a move. Per cell it keeps the piece's kind and
// colour and what the piece allows (moving, matching), read from the live board between turns;
// taking the picture has no effect on the game. Tests build pictures directly from text.
//
//   const BoardView view = BoardView::Of(*board);
//   for (const Move& move : LegalMoves(view)) ...

#include <string>
#include <vector>

#include "board/board_types.h"

class Board;

namespace autoplay {

struct CellView {
  bool cell = false;                 // a cell a piece can rest in (light or dark tile)
  ITEM_TYPE kind = ITEM_TYPE::NONE;  // NONE: no piece
  int color = 0;                     // colour 1-6, collectible number, or 0
  bool movable = false;              // the piece may be dragged (not an obstacle, not caged)
  bool matchable = false;            // the piece joins lines of its colour
  bool caged = false;                // a cage over the piece takes the next hit
  bool destroying = false;           // on its way out; joins no line

  bool operator==(const CellView&) const = default;
};

class BoardView {
 public:
  BoardView() = default;
  // An empty grid: no cells, no pieces.
  BoardView(int rows, int columns);
  // The board as it is now. Cells that are not built read as no cell.
  static BoardView Of(const Board& board);
  // A picture from rows of space-separated tokens (row 0 first):
  //   #  no cell      .  empty cell    b g o p r y  plain cookie of that colour
  //   b| b- b+ bx  column, row, bomb and X breaker   @  rainbow   m  marshmallow
  //   B G O P R Y  gingerbread of the colour   c1..c6  chocolate of that many layers
  //   kb kg ..  rock candy of the colour        $1..$20  collectible
  // A trailing * cages the piece ("r*"). Throws std::invalid_argument on an unknown token.
  static BoardView FromText(const std::vector<std::string>& rows);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < columns_; }
  // The cell at (i, j); a cell outside the grid reads as no cell. Inline: a move search asks for
  // cells at every step.
  const CellView& at(int i, int j) const {
    return Inside(i, j) ? cells_[static_cast<size_t>(j + i * columns_)] : kOutside;
  }
  CellView& at(int i, int j);
  // Puts a piece of the kind in the cell, with the kind's colour and abilities (not caged).
  void Place(int i, int j, ITEM_TYPE kind);

  bool operator==(const BoardView&) const = default;

 private:
  static inline const CellView kOutside{};

  int rows_ = 0;
  int columns_ = 0;
  std::vector<CellView> cells_;  // in cell order, column + row * columns
};

// Movable and Matchable of the game for a kind, without a cage.
bool KindMovable(ITEM_TYPE kind);
bool KindMatchable(ITEM_TYPE kind);

}  // namespace autoplay
