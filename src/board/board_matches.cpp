// Lines of three or more: the run through a cell, and every run on the board.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"

namespace {

// Scan key of a cell whose piece no line takes in; no colour has this value.
constexpr int kJoinsNothing = std::numeric_limits<int>::min();

bool Counted(const Node::MatchMap& map, const Item* piece) {
  return std::any_of(map.begin(), map.end(),
                     [piece](const auto& entry) { return entry.second.get() == piece; });
}

// The piece a line would take in from the cell: there, matchable, not being destroyed, placed.
// Inline: every scan asks it of every cell.
inline const Item* Joinable(const Node* node) {
  const Item* piece = node ? node->item.get() : nullptr;
  return piece && !piece->destroying && piece->Matchable() && piece->node ? piece : nullptr;
}

// The test FindMoreMatches puts to each piece it walks over.
bool Joins(const Node* node, int color) {
  const Item* piece = Joinable(node);
  return piece && piece->color == color;
}

// The cell (i, j) of the board, as a cell's neighbours are found; none without a board.
const Node* CellAt(const Board* board, int i, int j) {
  return board ? board->GetNode(i, j) : nullptr;
}

// Pieces beside the cell, towards (di, dj), that a line through it would take in.
int RunBeside(const Board* board, const Node& from, int color, int di, int dj) {
  int count = 0;
  for (int i = from.i + di, j = from.j + dj; Joins(CellAt(board, i, j), color); i += di, j += dj) {
    ++count;
  }
  return count;
}

// The flood of FindMoreMatches along one axis ((0, 1) a row, (1, 0) a column), appended to line:
// this piece, then the left (or upper) side nearest first, then the right (or lower) side. A
// piece already in the line ends a side, as it ends the flood. Cells sit at their own places in
// Board::nodes (the board is built in cell order and cells never move), so a straight walk over
// positions visits the cells the flood reaches from neighbour to neighbour.
void AppendRun(const Board* board, const Node& from, int color, int di, int dj,
               std::vector<platform::Ref<Item>>& line) {
  const auto takes = [&](const Node* node) {
    Item* piece = node ? node->item.get() : nullptr;
    if (!Joins(node, color)) return false;
    if (std::any_of(line.begin(), line.end(), [piece](const auto& in) { return in == piece; })) {
      return false;
    }
    line.emplace_back(piece);
    return true;
  };
  if (!takes(&from)) return;
  for (int i = from.i - di, j = from.j - dj; takes(CellAt(board, i, j)); i -= di, j -= dj) {
  }
  for (int i = from.i + di, j = from.j + dj; takes(CellAt(board, i, j)); i += di, j += dj) {
  }
}

// The line FindMatches gives for the cell's piece of the colour, once it is known which of the
// cell's runs are long enough: the row's flood when that has `matches` pieces, else the column's.
std::vector<platform::Ref<Item>> LineOf(const Node& node, int color, bool rowLong, bool columnLong,
                                        int matches) {
  const Board* owner = node.board.get();
  std::vector<platform::Ref<Item>> line;
  if (rowLong) {
    line.reserve(8);  // a line's pieces in one block, not one per growth
    AppendRun(owner, node, color, 0, 1, line);
    if (static_cast<int>(line.size()) >= matches) return line;
    line.clear();
  }
  if (columnLong) {
    line.reserve(8);
    AppendRun(owner, node, color, 1, 0, line);
    if (static_cast<int>(line.size()) >= matches) return line;
  }
  return {};
}

// Which cells of the grid lie in a row run or a column run of at least `matches` pieces of one
// colour, from one look at every cell's piece, one pass along the rows and one down the columns
// (only the axes the direction asks for). Indexed by cell order (column + row * width), as GetNode
// finds cells. Boards up to 16 x 16 keep their scratch on the stack.
class RunMarks {
 public:
  static constexpr uint8_t kInRow = 1, kInColumn = 2;

  RunMarks(const Board& board, FIND_DIRECTION direction, int matches)
      : rows_(board.rows()),
        columns_(board.columns()),
        size_(static_cast<size_t>(rows_ * columns_)) {
    if (size_ > kLocalCells) {
      spillKeys_.resize(size_);
      spillMarks_.resize(size_);
    }
    int* keys = spillKeys_.empty() ? localKeys_.data() : spillKeys_.data();
    marks_ = spillMarks_.empty() ? localMarks_.data() : spillMarks_.data();
    const size_t built = std::min(size_, board.nodes.size());
    const platform::Ref<Node>* nodes = board.nodes.data();
    for (size_t k = 0; k < built; ++k) {
      const Item* piece = Joinable(nodes[k].get());
      keys[k] = piece ? piece->color : kJoinsNothing;
    }
    std::fill(keys + built, keys + size_, kJoinsNothing);
    std::fill(marks_, marks_ + size_, uint8_t{0});
    // A run ends where the key changes; the cells of a long enough one are marked.
    const auto markRuns = [&](int lines, int length, int step, int lineStep, uint8_t mark) {
      for (int line = 0; line < lines; ++line) {
        const int* key = keys + line * lineStep;
        int start = 0;
        for (int at = 1; at <= length; ++at) {
          if (at < length && key[at * step] == key[start * step]) continue;
          if (at - start >= matches && key[start * step] != kJoinsNothing) {
            uint8_t* inLine = marks_ + line * lineStep;
            for (int in = start; in < at; ++in) inLine[in * step] |= mark;
            any_ = true;
          }
          start = at;
        }
      }
    };
    if (direction != FIND_DIRECTION::COLUMN) markRuns(rows_, columns_, 1, columns_, kInRow);
    if (direction != FIND_DIRECTION::ROW) markRuns(columns_, rows_, columns_, 1, kInColumn);
  }

  bool any() const { return any_; }
  // The long runs the cell in that place of Board::nodes lies in (kInRow, kInColumn).
  uint8_t At(size_t order) const { return marks_[order]; }

 private:
  static constexpr size_t kLocalCells = 256;

  int rows_, columns_;
  size_t size_;
  bool any_ = false;
  uint8_t* marks_ = nullptr;
  std::array<int, kLocalCells> localKeys_;
  std::array<uint8_t, kLocalCells> localMarks_;
  std::vector<int> spillKeys_;
  std::vector<uint8_t> spillMarks_;
};

}  // namespace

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

// FindMatches builds a list only for an axis whose run is long enough: the run counted without
// building anything is never shorter than the flood's, so a short one is left at once.
std::vector<platform::Ref<Item>> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
  const Item* piece = item.get();
  if (!piece || !piece->Matchable()) return {};
  const int color = piece->color;
  if (!Joins(this, color)) return {};
  const Board* owner = board.get();
  const auto longRun = [&](int di, int dj) {
    return 1 + RunBeside(owner, *this, color, -di, -dj) + RunBeside(owner, *this, color, di, dj) >=
           matches;
  };
  return LineOf(*this, color, direction != FIND_DIRECTION::COLUMN && longRun(0, 1),
                direction != FIND_DIRECTION::ROW && longRun(1, 0), matches);
}

std::vector<std::vector<platform::Ref<Item>>> Board::GetMatches(FIND_DIRECTION direction,
                                                                int matches) const {
  // Most scans find no line at all, and most cells of a scan that does lie in none: a cell's list
  // is built only when its row or column run is long enough.
  std::vector<std::vector<platform::Ref<Item>>> lists;
  const RunMarks marks(*this, direction, matches);
  if (!marks.any()) return lists;
  const size_t marked = std::min(nodes.size(), static_cast<size_t>(rows() * columns()));
  for (size_t order = 0; order < marked; ++order) {
    const uint8_t runs = marks.At(order);
    if (!runs) continue;
    const Node* node = nodes[order].get();  // a marked cell holds a piece a line takes in
    auto found = LineOf(*node, node->item.get()->color, runs & RunMarks::kInRow,
                        runs & RunMarks::kInColumn, matches);
    if (!found.empty() && static_cast<int>(found.size()) >= matches) {
      lists.push_back(std::move(found));
    }
  }
  return lists;
}
