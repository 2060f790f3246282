// Lines of three or more: the run through a cell, and every run on the board.

#include <algorithm>

#include "board/board.h"
#include "board/item.h"
#include "board/node.h"

namespace {

bool Counted(const Node::MatchMap& map, const Item* piece) {
  return std::any_of(map.begin(), map.end(),
                     [piece](const auto& entry) { return entry.second.get() == piece; });
}

// The test FindMoreMatches puts to each piece it walks over.
bool Joins(const Node* node, int color) {
  const Item* piece = node ? node->item.get() : nullptr;
  return piece && !piece->destroying && piece->color == color && piece->Matchable() && piece->node;
}

// Pieces beside the cell, towards (di, dj), that a line through it would take in.
int RunBeside(const Board& board, const Node& from, int color, int di, int dj) {
  int count = 0;
  for (int i = from.i + di, j = from.j + dj; Joins(board.GetNode(i, j), color); i += di, j += dj) {
    ++count;
  }
  return count;
}

// Whether FindMatches(direction, matches) of the cell can return anything: its row or column run
// is long enough. Answers without building the lists, which most cells of a board do not need.
bool MayMatch(const Board& board, const Node& node, FIND_DIRECTION direction, int matches) {
  const Item* piece = node.item.get();
  if (!piece || !piece->Matchable() || piece->destroying || !piece->node) return false;
  const int color = piece->color;
  if (direction != FIND_DIRECTION::COLUMN &&
      1 + RunBeside(board, node, color, 0, -1) + RunBeside(board, node, color, 0, 1) >= matches) {
    return true;
  }
  return direction != FIND_DIRECTION::ROW &&
         1 + RunBeside(board, node, color, -1, 0) + RunBeside(board, node, color, 1, 0) >= matches;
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

std::vector<platform::Ref<Item>> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
  const Item* piece = item.get();
  if (!piece || !piece->Matchable()) return {};
  MatchMap map;
  map.reserve(8);  // a line's pieces in one block, not one per growth
  const auto tooShort = [&] { return static_cast<int>(map.size()) < matches; };
  if (direction != FIND_DIRECTION::COLUMN) {
    FindMoreMatches(piece->color, map, FIND_DIRECTION::ROW);
    if (tooShort()) map.clear();
  }
  if (direction != FIND_DIRECTION::ROW) {
    // Stops at once when the row run was kept: the piece is already counted.
    FindMoreMatches(piece->color, map, FIND_DIRECTION::COLUMN);
  }
  if (tooShort()) map.clear();
  std::vector<platform::Ref<Item>> pieces;
  pieces.reserve(map.size());
  for (const auto& entry : map) pieces.push_back(entry.second);
  return pieces;
}

std::vector<std::vector<platform::Ref<Item>>> Board::GetMatches(FIND_DIRECTION direction,
                                                                int matches) const {
  std::vector<std::vector<platform::Ref<Item>>> lists;
  for (const auto& cell : nodes) {
    const Node* node = cell.get();
    if (!node || !MayMatch(*this, *node, direction, matches)) continue;
    auto found = node->FindMatches(direction, matches);
    if (!found.empty() && static_cast<int>(found.size()) >= matches) {
      lists.push_back(std::move(found));
    }
  }
  return lists;
}
