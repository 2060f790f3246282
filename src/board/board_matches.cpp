// Lines of three or more: the run through a cell, and every run on the board.

#include <algorithm>
#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/item.h"
#include "board/line_cells.h"
#include "board/node.h"

namespace {

using Line = LineCells::Line;

bool Counted(const Node::MatchMap& map, const Item* piece) {
  return std::any_of(map.begin(), map.end(),
                     [piece](const auto& entry) { return entry.second.get() == piece; });
}

// The piece a line would take in from the cell: there, matchable, not being destroyed, placed.
// Inline: every scan asks it of every cell.
inline Item* Joinable(const Node* node) {
  Item* piece = node ? node->item.get() : nullptr;
  return piece && !piece->destroying && piece->Matchable() && piece->node ? piece : nullptr;
}

// The two ways the line rules read cells: from the board itself (a cell's own FindMatches) and
// from a picture of it (the scans). Both answer which piece a line takes in from (i, j).
struct BoardCells {
  const Board* board;  // none: a cell without a board has no neighbours
  Item* operator()(int i, int j) const { return Joinable(board ? board->GetNode(i, j) : nullptr); }
};
struct PicturedCells {
  const LineCells& picture;
  Item* operator()(int i, int j) const { return picture.PieceAt(i, j); }
};

template <typename Cells>
bool Joins(const Cells& cells, int i, int j, int color) {
  const Item* piece = cells(i, j);
  return piece && piece->color == color;
}

// Pieces beside the cell (i, j), towards (di, dj), that a line through it would take in.
template <typename Cells>
int RunBeside(const Cells& cells, int i, int j, int color, int di, int dj) {
  int count = 0;
  for (i += di, j += dj; Joins(cells, i, j, color); i += di, j += dj) ++count;
  return count;
}

// The flood of FindMoreMatches along one axis ((0, 1) a row, (1, 0) a column) from `first`, the
// piece of the cell (i, j), appended to line: this piece, then the left (or upper) side nearest
// first, then the right (or lower) side. A piece already in the line ends a side, as it ends the
// flood. Cells sit at their own places in Board::nodes (the board is built in cell order and
// cells never move), so a straight walk over positions visits the cells the flood reaches from
// neighbour to neighbour.
template <typename Cells>
void AppendRun(const Cells& cells, Item* first, int i, int j, int color, int di, int dj,
               Line& line) {
  const auto takes = [&](Item* piece) {
    if (!piece || piece->color != color) return false;
    if (std::any_of(line.begin(), line.end(), [piece](const auto& in) { return in == piece; })) {
      return false;
    }
    line.emplace_back(piece);
    return true;
  };
  if (!takes(first)) return;
  for (int r = i - di, c = j - dj; takes(cells(r, c)); r -= di, c -= dj) {
  }
  for (int r = i + di, c = j + dj; takes(cells(r, c)); r += di, c += dj) {
  }
}

// The line FindMatches gives for the piece of the cell (i, j), once it is known which of the
// cell's runs are long enough: the row's flood when that has `matches` pieces, else the column's.
template <typename Cells>
Line LineOf(const Cells& cells, Item* piece, int i, int j, bool rowLong, bool columnLong,
            int matches) {
  const int color = piece->color;
  Line line;
  if (rowLong) {
    line.reserve(8);  // a line's pieces in one block, not one per growth
    AppendRun(cells, piece, i, j, color, 0, 1, line);
    if (static_cast<int>(line.size()) >= matches) return line;
    line.clear();
  }
  if (columnLong) {
    line.reserve(8);
    AppendRun(cells, piece, i, j, color, 1, 0, line);
    if (static_cast<int>(line.size()) >= matches) return line;
  }
  return {};
}

// FindMatches of the cell (i, j) whose piece a line takes in (null: none). It builds a list only
// for an axis whose run is long enough: the run counted without building anything is never
// shorter than the flood's, so a short one is left at once.
template <typename Cells>
Line LineAt(const Cells& cells, Item* piece, int i, int j, FIND_DIRECTION direction, int matches) {
  if (!piece) return {};
  const int color = piece->color;
  const auto longRun = [&](int di, int dj) {
    return 1 + RunBeside(cells, i, j, color, -di, -dj) + RunBeside(cells, i, j, color, di, dj) >=
           matches;
  };
  return LineOf(cells, piece, i, j, direction != FIND_DIRECTION::COLUMN && longRun(0, 1),
                direction != FIND_DIRECTION::ROW && longRun(1, 0), matches);
}

// Which cells of the grid lie in a row run or a column run of at least `matches` pieces of one
// colour, from one pass along the rows and one down the columns of a picture's keys (only the
// axes the direction asks for). Indexed by cell order. Boards up to 16 x 16 keep their marks on
// the stack.
class RunMarks {
 public:
  static constexpr uint8_t kInRow = 1, kInColumn = 2;

  RunMarks(const LineCells& picture, FIND_DIRECTION direction, int matches) {
    const int rows = picture.rows(), columns = picture.columns();
    const size_t size = static_cast<size_t>(rows * columns);
    if (size > kLocalCells) spillMarks_.resize(size);
    marks_ = spillMarks_.empty() ? localMarks_.data() : spillMarks_.data();
    std::fill(marks_, marks_ + size, uint8_t{0});
    // A run ends where the key changes; the cells of a long enough one are marked.
    const int* keys = picture.keys();
    const auto markRuns = [&](int lines, int length, int step, int lineStep, uint8_t mark) {
      for (int line = 0; line < lines; ++line) {
        const int* key = keys + line * lineStep;
        int start = 0;
        for (int at = 1; at <= length; ++at) {
          if (at < length && key[at * step] == key[start * step]) continue;
          if (at - start >= matches && key[start * step] != LineCells::kJoinsNothing) {
            uint8_t* inLine = marks_ + line * lineStep;
            for (int in = start; in < at; ++in) inLine[in * step] |= mark;
            any_ = true;
          }
          start = at;
        }
      }
    };
    if (direction != FIND_DIRECTION::COLUMN) markRuns(rows, columns, 1, columns, kInRow);
    if (direction != FIND_DIRECTION::ROW) markRuns(columns, rows, columns, 1, kInColumn);
  }

  bool any() const { return any_; }
  // The long runs the cell in that place lies in (kInRow, kInColumn).
  uint8_t At(size_t order) const { return marks_[order]; }

 private:
  static constexpr size_t kLocalCells = 256;

  bool any_ = false;
  uint8_t* marks_ = nullptr;
  std::array<uint8_t, kLocalCells> localMarks_;
  std::vector<uint8_t> spillMarks_;
};

}  // namespace

// ---------------------------------------------------------------- LineCells

LineCells::LineCells(const Board& board)
    : rows_(board.rows()), columns_(board.columns()), size_(static_cast<size_t>(rows_ * columns_)) {
  if (size_ > kLocalCells) {
    spillPieces_.resize(size_);
    spillKeys_.resize(size_);
  }
  pieces_ = spillPieces_.empty() ? localPieces_.data() : spillPieces_.data();
  keys_ = spillKeys_.empty() ? localKeys_.data() : spillKeys_.data();
  const size_t built = std::min(size_, board.nodes.size());
  const platform::Ref<Node>* nodes = board.nodes.data();
  for (size_t k = 0; k < built; ++k) {
    Item* piece = Joinable(nodes[k].get());
    pieces_[k] = piece;
    keys_[k] = piece ? piece->color : kJoinsNothing;
  }
  std::fill(pieces_ + built, pieces_ + size_, nullptr);
  std::fill(keys_ + built, keys_ + size_, kJoinsNothing);
}

void LineCells::ForgetDestroyed() {
  for (size_t k = 0; k < size_; ++k) {
    if (pieces_[k] && pieces_[k]->destroying) {
      pieces_[k] = nullptr;
      keys_[k] = kJoinsNothing;
    }
  }
}

std::vector<Line> LineCells::Matches(FIND_DIRECTION direction, int matches) const {
  // Most scans find no line at all, and most cells of a scan that does lie in none: a cell's list
  // is built only when its row or column run is long enough.
  std::vector<Line> lists;
  const RunMarks marks(*this, direction, matches);
  if (!marks.any()) return lists;
  const PicturedCells cells{*this};
  for (size_t order = 0; order < size_; ++order) {
    const uint8_t runs = marks.At(order);
    if (!runs) continue;
    const int i = static_cast<int>(order) / columns_, j = static_cast<int>(order) % columns_;
    // A marked cell holds a piece a line takes in.
    auto found = LineOf(cells, pieces_[order], i, j, runs & RunMarks::kInRow,
                        runs & RunMarks::kInColumn, matches);
    if (!found.empty() && static_cast<int>(found.size()) >= matches) {
      lists.push_back(std::move(found));
    }
  }
  return lists;
}

Line LineCells::LineThrough(int row, int column, FIND_DIRECTION direction, int matches) const {
  return LineAt(PicturedCells{*this}, PieceAt(row, column), row, column, direction, matches);
}

// ---------------------------------------------------------------- Node and Board

Node::MatchMap& Node::FindMoreMatches(int color, MatchMap& countedNodes,
                                      FIND_DIRECTION direction) const {
  Item* piece = item.get();
  if (!piece || piece->destroying || piece->color != color || Counted(countedNodes, piece) ||
      !piece->Matchable() || !piece->node) {
    return countedNodes;
  }
  countedNodes.emplace_back(OrderOnBoard(), piece);
  if (direction == FIND_DIRECTION::ROW) {
    if (const Node* left = LeftNeighbor()) left->FindMoreMatches(color, countedNodes, direction);
    if (const Node* right = RightNeighbor()) right->FindMoreMatches(color, countedNodes, direction);
  } else if (direction == FIND_DIRECTION::COLUMN) {
    if (const Node* top = TopNeighbor()) top->FindMoreMatches(color, countedNodes, direction);
    if (const Node* bottom = BottomNeighbor()) {
      bottom->FindMoreMatches(color, countedNodes, direction);
    }
  }
  return countedNodes;
}

std::vector<platform::Ref<Item>> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
  return LineAt(BoardCells{board.get()}, Joinable(this), i, j, direction, matches);
}

std::vector<std::vector<platform::Ref<Item>>> Board::GetMatches(FIND_DIRECTION direction,
                                                                int matches) const {
  return LineCells(*this).Matches(direction, matches);
}
