#include "policy.h"

#include <algorithm>
#include <cstdlib>

#include "board/board.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "platform/app.h"

namespace autoplay {

namespace {

constexpr std::pair<int, int> kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // left right up down

bool Contains(const std::vector<std::pair<int, int>>& cells, int i, int j) {
  return std::find(cells.begin(), cells.end(), std::pair{i, j}) != cells.end();
}

// The swap between two neighbouring cells in the form the game is given it: the first one dragged.
Swap Between(std::pair<int, int> from, std::pair<int, int> to) {
  return Swap{from.first, from.second, to.first - from.first, to.second - from.second};
}

bool Legal(const BoardView& view, const Swap& swap) {
  return ImmediatePieces(view, swap) > 0;
}

// The pieces of a colour hint: after the mover steps into a neighbouring cell X, X lies on one
// line with both partners.
bool LinesUp(const Swap& swap, const std::vector<std::pair<int, int>>& hint,
             std::pair<int, int> mover) {
  const int xi = swap.i + swap.di, xj = swap.j + swap.dj;
  int inRow = 0, inColumn = 0;
  for (const auto& cell : hint) {
    if (cell == mover) continue;
    if (cell.first == xi && std::abs(cell.second - xj) <= 2) ++inRow;
    if (cell.second == xj && std::abs(cell.first - xi) <= 2) ++inColumn;
  }
  return inRow == 2 || inColumn == 2;
}

}  // namespace

std::optional<Policy> ParsePolicy(const std::string& name) {
  if (name == "greedy") return Policy::kGreedy;
  if (name == "random") return Policy::kRandom;
  if (name == "hint") return Policy::kHint;
  return std::nullopt;
}

const char* PolicyName(Policy policy) {
  switch (policy) {
    case Policy::kGreedy:
      return "greedy";
    case Policy::kRandom:
      return "random";
    case Policy::kHint:
      return "hint";
  }
  return "?";
}

std::optional<Swap> ChooseGreedy(const std::vector<Move>& legal, platform::RandomService& random) {
  if (legal.empty()) return std::nullopt;
  int best = 0, ties = 0;
  for (const Move& move : legal) {
    if (move.pieces > best) {
      best = move.pieces;
      ties = 0;
    }
    if (move.pieces == best) ++ties;
  }
  // The tie drawn, counted in the order of the list.
  int drawn = random.Range(0, ties);
  for (const Move& move : legal) {
    if (move.pieces == best && drawn-- == 0) return move.swap;
  }
  return std::nullopt;
}

std::optional<Swap> ChooseRandom(const std::vector<Move>& legal, platform::RandomService& random) {
  if (legal.empty()) return std::nullopt;
  return legal[static_cast<size_t>(random.Range(0, static_cast<int>(legal.size())))].swap;
}

std::vector<std::pair<int, int>> GameHint(Board& board) {
  // The colour search shuffles the level's colours with the game's generator: both are put back,
  // with the hint list, so asking changes nothing in the game.
  platform::RandomService& service = platform::App::Current().random();
  const platform::RandomService savedRandom = service;
  LevelLoader* loader = LevelLoader::instance();
  const std::vector<int> savedColors = loader ? loader->usingColors : std::vector<int>{};
  const std::vector<platform::Ref<Item>> savedHint = board.hintItems;

  std::vector<std::pair<int, int>> cells;
  if (board.GetHintByRainbowItem() || board.GetHintByBreaker() || board.GetHintByColor()) {
    for (const platform::Ref<Item>& piece : board.hintItems) {
      if (piece && piece->node) cells.emplace_back(piece->node->i, piece->node->j);
    }
  }

  board.hintItems = savedHint;
  if (loader) loader->usingColors = savedColors;
  service = savedRandom;
  return cells;
}

std::optional<Swap> SwapOfHint(const BoardView& view,
                               const std::vector<std::pair<int, int>>& hint) {
  if (hint.size() == 1) {
    // A rainbow: its first neighbour, left, right, up, down, that the game combines it with.
    for (const auto& [di, dj] : kSteps) {
      const Swap swap{hint[0].first, hint[0].second, di, dj};
      if (Legal(view, swap)) return swap;
    }
    return std::nullopt;
  }
  if (hint.size() == 2) {
    const Swap swap = Between(hint[1], hint[0]);
    if (std::abs(swap.di) + std::abs(swap.dj) == 1 && Legal(view, swap)) return swap;
    return std::nullopt;
  }
  for (const auto& mover : hint) {
    for (const auto& [di, dj] : kSteps) {
      const Swap swap{mover.first, mover.second, di, dj};
      if (Contains(hint, mover.first + di, mover.second + dj)) continue;
      if (LinesUp(swap, hint, mover) && Legal(view, swap)) return swap;
    }
  }
  return std::nullopt;
}

std::optional<Swap> ChooseSwap(Policy policy, Board& board, const BoardView& view,
                               const std::vector<Move>& legal, platform::RandomService& random) {
  switch (policy) {
    case Policy::kGreedy:
      return ChooseGreedy(legal, random);
    case Policy::kRandom:
      return ChooseRandom(legal, random);
    case Policy::kHint:
      if (auto swap = SwapOfHint(view, GameHint(board))) return swap;
      return ChooseRandom(legal, random);
  }
  return std::nullopt;
}

}  // namespace autoplay
