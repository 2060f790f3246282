// Lines of three or more: the run through a cell, and every run on the board.

#include <algorithm>
#include <array>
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
const Item* Joinable(const Node* node) {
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
// piece already in the line ends a side, as it ends the flood.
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

// Cell keys for the board scan, one per entry of Board::nodes: the colour a line through the cell
// takes in, or kJoinsNothing. Boards up to 16 x 16 keep them on the stack.
class ScanKeys {
 public:
  explicit ScanKeys(const std::vector<platform::Ref<Node>>& nodes) : size_(nodes.size()) {
    if (size_ > local_.size()) spill_.resize(size_);
    int* keys = data();
    for (size_t k = 0; k < size_; ++k) {
      const Item* piece = Joinable(nodes[k].get());
      keys[k] = piece ? piece->color : kJoinsNothing;
    }
  }

  // The key of the cell GetNode(i, j) finds; kJoinsNothing outside the grid.
  int At(int i, int j, int rows, int columns) const {
    if (i < 0 || j < 0 || i >= rows || j >= columns) return kJoinsNothing;
    const size_t order = static_cast<size_t>(j + i * columns);
    return order < size_ ? data()[order] : kJoinsNothing;
  }
  int operator[](size_t k) const { return data()[k]; }

 private:
  int* data() { return spill_.empty() ? local_.data() : spill_.data(); }
  const int* data() const { return spill_.empty() ? local_.data() : spill_.data(); }

  size_t size_;
  std::array<int, 256> local_;
  std::vector<int> spill_;
};

// Cells beside (i, j) towards (di, dj) with the same key; key is a colour, not kJoinsNothing.
int KeyRunBeside(const ScanKeys& keys, int rows, int columns, int i, int j, int di, int dj,
                 int key) {
  int count = 0;
  for (i += di, j += dj; keys.At(i, j, rows, columns) == key; i += di, j += dj) ++count;
  return count;
}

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

// The lines of FindMoreMatches, built only for an axis whose run is long enough: the run counted
// without building anything is never shorter than the flood's, so a short one is left at once.
std::vector<platform::Ref<Item>> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
  const Item* piece = item.get();
  const Board* owner = board.get();
  if (!piece || !piece->Matchable()) return {};
  const int color = piece->color;
  if (!Joins(this, color)) return {};
  std::vector<platform::Ref<Item>> line;
  const auto longEnough = [&] { return static_cast<int>(line.size()) >= matches; };
  if (direction != FIND_DIRECTION::COLUMN &&
      1 + RunBeside(owner, *this, color, 0, -1) + RunBeside(owner, *this, color, 0, 1) >= matches) {
    line.reserve(8);
    AppendRun(owner, *this, color, 0, 1, line);
    if (longEnough()) return line;
    line.clear();
  }
  if (direction != FIND_DIRECTION::ROW &&
      1 + RunBeside(owner, *this, color, -1, 0) + RunBeside(owner, *this, color, 1, 0) >= matches) {
    line.reserve(8);
    AppendRun(owner, *this, color, 1, 0, line);
    if (longEnough()) return line;
  }
  return {};
}

std::vector<std::vector<platform::Ref<Item>>> Board::GetMatches(FIND_DIRECTION direction,
                                                                int matches) const {
  // Every cell's piece is looked at once; most cells are in no line and cost a few compares.
  const ScanKeys keys(nodes);
  std::vector<std::vector<platform::Ref<Item>>> lists;
  for (size_t k = 0; k < nodes.size(); ++k) {
    const int key = keys[k];
    if (key == kJoinsNothing) continue;
    const Node* node = nodes[k].get();
    const auto run = [&](int di, int dj) {
      return 1 + KeyRunBeside(keys, rows_, columns_, node->i, node->j, -di, -dj, key) +
             KeyRunBeside(keys, rows_, columns_, node->i, node->j, di, dj, key);
    };
    const bool mayMatch = (direction != FIND_DIRECTION::COLUMN && run(0, 1) >= matches) ||
                          (direction != FIND_DIRECTION::ROW && run(1, 0) >= matches);
    if (!mayMatch) continue;
    auto found = node->FindMatches(direction, matches);
    if (!found.empty() && static_cast<int>(found.size()) >= matches) {
      lists.push_back(std::move(found));
    }
  }
  return lists;
}
