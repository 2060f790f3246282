#include "moves.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace autoplay {

namespace {

bool IsRainbow(ITEM_TYPE kind) {
  return kind == ITEM_TYPE::COOKIE_RAINBOW;
}

// Same-colour matchable pieces from (i, j) along (di, dj), the cell itself excluded.
int RunSide(const BoardView& view, int i, int j, int di, int dj, int color) {
  int count = 0;
  for (int r = i + di, c = j + dj;; r += di, c += dj) {
    const CellView& cell = view.at(r, c);
    if (cell.kind == ITEM_TYPE::NONE || !cell.matchable || cell.destroying || cell.color != color) {
      return count;
    }
    ++count;
  }
}

int RowRun(const BoardView& view, int i, int j) {
  const CellView& cell = view.at(i, j);
  if (cell.kind == ITEM_TYPE::NONE || !cell.matchable || cell.destroying) return 0;
  return 1 + RunSide(view, i, j, 0, -1, cell.color) + RunSide(view, i, j, 0, 1, cell.color);
}

int ColumnRun(const BoardView& view, int i, int j) {
  const CellView& cell = view.at(i, j);
  if (cell.kind == ITEM_TYPE::NONE || !cell.matchable || cell.destroying) return 0;
  return 1 + RunSide(view, i, j, -1, 0, cell.color) + RunSide(view, i, j, 1, 0, cell.color);
}

// The two pieces change places in the picture; cages stay with their cells (neither cell has one:
// both moved). Doing it twice puts them back.
void Exchange(BoardView& view, const Swap& swap) {
  CellView& a = view.at(swap.i, swap.j);
  CellView& b = view.at(swap.i + swap.di, swap.j + swap.dj);
  std::swap(a.kind, b.kind);
  std::swap(a.color, b.color);
  std::swap(a.matchable, b.matchable);
  std::swap(a.destroying, b.destroying);
}

// The destruction of one resolution pass on a picture: pieces hit, cages broken, chain reactions.
// One blast serves many passes on the same picture: Clear starts the next one without touching
// the flags of every cell.
class Blast {
 public:
  explicit Blast(const BoardView& view)
      : view_(view), hitInPass_(static_cast<size_t>(view.rows() * view.columns()), 0) {
    for (int i = 0; i < view.rows() && !obstacles_; ++i) {
      for (int j = 0; j < view.columns(); ++j) obstacles_ |= Damageable(view.at(i, j).kind);
    }
  }

  int destroyed() const { return destroyed_; }

  void Clear() {
    ++pass_;
    queue_.clear();
    destroyed_ = 0;
  }

  // A destruction request on the piece in the cell, as Item::Destroy takes it.
  void Hit(int i, int j) {
    if (!view_.Inside(i, j)) return;
    const CellView& cell = view_.at(i, j);
    if (cell.kind == ITEM_TYPE::NONE || cell.destroying || kinds::IsCollectible(cell.kind)) return;
    uint32_t& hit = hitInPass_[static_cast<size_t>(j + i * view_.columns())];
    if (hit == pass_) return;
    hit = pass_;
    if (cell.caged) return;  // the cage breaks instead; nothing is destroyed or scored
    ++destroyed_;
    queue_.push_back({i, j});
  }

  // Runs every queued destruction: explosions of breakers and damage to neighbouring obstacles.
  void Resolve() {
    while (!queue_.empty()) {
      const auto [i, j] = queue_.back();
      queue_.pop_back();
      const CellView& cell = view_.at(i, j);
      DamageNeighbours(i, j, cell);
      Explode(i, j, cell.kind);
    }
  }

  void Row(int i) {
    for (int c = 0; c < view_.columns(); ++c) Hit(i, c);
  }
  void Column(int j) {
    for (int r = 0; r < view_.rows(); ++r) Hit(r, j);
  }
  void Square(int i, int j) {
    for (int r = i - 1; r <= i + 1; ++r) {
      for (int c = j - 1; c <= j + 1; ++c) Hit(r, c);
    }
  }
  void Diagonals(int i, int j) {
    for (int r = 0; r < view_.rows(); ++r) {
      Hit(r, j - (i - r));
      Hit(r, j + (i - r));
    }
  }

 private:
  void Explode(int i, int j, ITEM_TYPE kind) {
    if (kinds::IsColumnBreaker(kind)) Column(j);
    if (kinds::IsRowBreaker(kind)) Row(i);
    if (kinds::IsBombBreaker(kind)) Square(i, j);
    if (kinds::IsXBreaker(kind)) Diagonals(i, j);
  }

  // The pieces a destroyed neighbour damages (a rock candy only by its own colour).
  static bool Damageable(ITEM_TYPE kind) {
    return kind == ITEM_TYPE::MARSHMALLOW || kinds::IsChocolate(kind) || kinds::IsRockCandy(kind);
  }

  void DamageNeighbours(int i, int j, const CellView& cell) {
    // Obstacles, gingerbreads and collectibles damage nothing around them; a picture without
    // obstacles has nothing to damage (swaps move no obstacle in or out).
    if (!obstacles_) return;
    if (!kinds::IsCookieFamily(cell.kind) && !IsRainbow(cell.kind)) return;
    const int around[4][2] = {{i - 1, j}, {i, j + 1}, {i + 1, j}, {i, j - 1}};
    for (const auto& [r, c] : around) {
      const CellView& next = view_.at(r, c);
      const bool damaged =
          Damageable(next.kind) && (!kinds::IsRockCandy(next.kind) || next.color == cell.color);
      if (damaged) Hit(r, c);
    }
  }

  const BoardView& view_;
  bool obstacles_ = false;           // the picture holds a piece damage hits
  std::vector<uint32_t> hitInPass_;  // per cell, the last pass that hit it
  uint32_t pass_ = 1;
  std::vector<std::pair<int, int>> queue_;
  int destroyed_ = 0;
};

// The combo of the dragged piece (now at (mi, mj)) with its partner (now at (pi, pj)).
void HitCombo(Blast& blast, const BoardView& after, int mi, int mj, int pi, int pj) {
  const ITEM_TYPE moved = after.at(mi, mj).kind;
  const ITEM_TYPE other = after.at(pi, pj).kind;
  const bool movedRainbow = IsRainbow(moved), otherRainbow = IsRainbow(other);
  if (movedRainbow && otherRainbow) {
    for (int r = 0; r < after.rows(); ++r) blast.Row(r);
    return;
  }
  if (movedRainbow || otherRainbow) {
    const auto [ri, rj] = movedRainbow ? std::pair{mi, mj} : std::pair{pi, pj};
    const CellView& partner = movedRainbow ? after.at(pi, pj) : after.at(mi, mj);
    blast.Hit(ri, rj);
    for (int r = 0; r < after.rows(); ++r) {
      for (int c = 0; c < after.columns(); ++c) {
        const CellView& cell = after.at(r, c);
        if (cell.kind == ITEM_TYPE::NONE || cell.color != partner.color) continue;
        if (kinds::IsPlainCookie(partner.kind)) {
          blast.Hit(r, c);
        } else if (kinds::IsPlainCookie(cell.kind)) {
          // Every plain cookie of the colour becomes a breaker of the partner's family and goes
          // off.
          blast.Hit(r, c);
          if (kinds::IsColumnBreaker(partner.kind) || kinds::IsRowBreaker(partner.kind)) {
            (r + c) % 2 ? blast.Row(r) : blast.Column(c);  // the game draws one of the two
          } else if (kinds::IsBombBreaker(partner.kind)) {
            blast.Square(r, c);
          } else {
            blast.Diagonals(r, c);
          }
        }
      }
    }
    return;
  }
  const bool movedStripe = kinds::IsColumnBreaker(moved) || kinds::IsRowBreaker(moved);
  const bool otherStripe = kinds::IsColumnBreaker(other) || kinds::IsRowBreaker(other);
  const bool movedBomb = kinds::IsBombBreaker(moved), otherBomb = kinds::IsBombBreaker(other);
  const bool movedX = kinds::IsXBreaker(moved), otherX = kinds::IsXBreaker(other);
  // The blasts below hit the two pieces themselves too; a combined blast replaces theirs.
  if (movedStripe && otherStripe) {
    blast.Hit(pi, pj);
    blast.Row(mi);
    blast.Column(mj);
  } else if (movedBomb && otherBomb) {
    blast.Square(mi, mj);
    blast.Square(pi, pj);
  } else if (movedX && otherX) {
    blast.Diagonals(mi, mj);
    blast.Diagonals(pi, pj);
  } else if ((movedStripe && otherBomb) || (movedBomb && otherStripe)) {
    const auto [si, sj] = movedStripe ? std::pair{mi, mj} : std::pair{pi, pj};
    const ITEM_TYPE stripe = movedStripe ? moved : other;
    blast.Hit(mi, mj);
    blast.Hit(pi, pj);
    for (int d = -1; d <= 1; ++d) {
      kinds::IsRowBreaker(stripe) ? blast.Row(si + d) : blast.Column(sj + d);
    }
  } else if ((movedStripe && otherX) || (movedX && otherStripe)) {
    blast.Hit(pi, pj);
    blast.Row(mi);
    blast.Column(mj);
    blast.Diagonals(mi, mj);
  } else {  // bomb and X
    blast.Hit(pi, pj);
    blast.Square(mi, mj);
    blast.Diagonals(mi, mj);
  }
}

// What each cell's piece brings to a swap, with a border of cells around the grid that join no
// line and do not move, so that a run stops at the edge without a bounds test: the colour it joins
// lines with, and whether it moves and may make a combo.
class LineKeys {
 public:
  static constexpr int kJoinsNoLine = std::numeric_limits<int>::min();  // no colour has it
  // A combo needs a rainbow or a breaker: two plain movers never ask the combo rule.
  enum class Mover : uint8_t { kNone, kPlain, kSpecial };

  explicit LineKeys(const BoardView& view)
      : stride_(view.columns() + 2),
        keys_(static_cast<size_t>((view.rows() + 2) * stride_), kJoinsNoLine),
        movers_(keys_.size(), Mover::kNone) {
    for (int i = 0; i < view.rows(); ++i) {
      for (int j = 0; j < view.columns(); ++j) {
        const CellView& cell = view.at(i, j);
        const size_t at = static_cast<size_t>(Index(i, j));
        const bool joins = cell.kind != ITEM_TYPE::NONE && cell.matchable && !cell.destroying;
        keys_[at] = joins ? cell.color : kJoinsNoLine;
        if (cell.kind == ITEM_TYPE::NONE || !cell.movable) continue;
        const bool special = IsRainbow(cell.kind) || kinds::IsBreaker(cell.kind);
        movers_[at] = special ? Mover::kSpecial : Mover::kPlain;
      }
    }
  }

  int stride() const { return stride_; }
  int Index(int i, int j) const { return (i + 1) * stride_ + j + 1; }
  int Key(int at) const { return keys_[static_cast<size_t>(at)]; }
  Mover MoverAt(int at) const { return movers_[static_cast<size_t>(at)]; }
  void Exchange(int a, int b) {
    std::swap(keys_[static_cast<size_t>(a)], keys_[static_cast<size_t>(b)]);
  }
  // Cells beside `at`, in steps of `step`, whose pieces join lines of the colour.
  int Side(int at, int step, int color) const {
    int count = 0;
    for (at += step; Key(at) == color; at += step) ++count;
    return count;
  }
  // The run through the cell along the step (1 a row, stride() a column); 0 when its piece joins
  // no line.
  int Run(int at, int step) const {
    const int color = Key(at);
    return color == kJoinsNoLine ? 0 : 1 + Side(at, -step, color) + Side(at, step, color);
  }
  // LineThrough of the picture: a row or a column of three or more runs through the cell.
  bool InLine(int at) const { return Run(at, 1) >= 3 || Run(at, stride_) >= 3; }

 private:
  int stride_;
  std::vector<int> keys_;
  std::vector<Mover> movers_;  // not exchanged: both cells of a weighed swap move
};

// Weighs swaps on one working copy of a picture: a swap's two pieces change places in the copy
// and go back afterwards, and one blast serves every swap, so weighing allocates nothing. Lines are
// looked for in the cells' line colours first; most swaps make none and end there.
class SwapWeigher {
 public:
  explicit SwapWeigher(const BoardView& view) : work_(view), keys_(work_), blast_(work_) {}

  const BoardView& view() const { return work_; }

  // What the swap destroys at once; 0 when the game would swap it back.
  int Pieces(const Swap& swap) {
    const int pi = swap.i + swap.di, pj = swap.j + swap.dj;
    if (std::abs(swap.di) + std::abs(swap.dj) != 1) return 0;
    if (!view().Inside(swap.i, swap.j)) return 0;  // no cell
    // A partner outside the grid stands in the border, where nothing moves.
    const int a = keys_.Index(swap.i, swap.j), b = keys_.Index(pi, pj);
    using Mover = LineKeys::Mover;
    const Mover moved = keys_.MoverAt(a), partner = keys_.MoverAt(b);
    if (moved == Mover::kNone || partner == Mover::kNone) return 0;
    if ((moved == Mover::kSpecial || partner == Mover::kSpecial) &&
        IsCombo(view().at(swap.i, swap.j).kind, view().at(pi, pj).kind)) {
      Exchange(work_, swap);
      const int pieces = ComboPieces(swap);
      Exchange(work_, swap);
      return pieces;
    }
    keys_.Exchange(a, b);
    int pieces = 0;
    if (keys_.InLine(a) || keys_.InLine(b)) {
      Exchange(work_, swap);
      pieces = LinePieces(a, b);
      Exchange(work_, swap);
    }
    keys_.Exchange(a, b);
    return pieces;
  }

 private:
  // After the exchange the dragged piece stands in the partner's cell.
  int ComboPieces(const Swap& swap) {
    const int pi = swap.i + swap.di, pj = swap.j + swap.dj;
    blast_.Clear();
    HitCombo(blast_, work_, pi, pj, swap.i, swap.j);
    // Pieces in the hit list are exploded as breakers by Resolve; the combined blasts above
    // already cover their areas, so the two combo pieces go off as plain pieces.
    CellView& a = work_.at(pi, pj);
    CellView& b = work_.at(swap.i, swap.j);
    const ITEM_TYPE kindA = a.kind, kindB = b.kind;
    if (kinds::IsBreaker(a.kind)) a.kind = kinds::Cookie(a.color);
    if (kinds::IsBreaker(b.kind)) b.kind = kinds::Cookie(b.color);
    blast_.Resolve();
    a.kind = kindA;
    b.kind = kindB;
    return std::max(1, blast_.destroyed());
  }

  // The lines through the two exchanged cells (indices of keys_).
  int LinePieces(int a, int b) {
    blast_.Clear();
    HitLine(a);
    HitLine(b);
    blast_.Resolve();
    // A line of caged pieces breaks cages only; the swap still stands.
    return std::max(1, blast_.destroyed());
  }

  // Every piece of the row and of the column through the cell that has three or more.
  void HitLine(int at) {
    const int color = keys_.Key(at);
    if (color == LineKeys::kJoinsNoLine) return;
    const int stride = keys_.stride();
    const int i = at / stride - 1, j = at % stride - 1;
    const int left = keys_.Side(at, -1, color), right = keys_.Side(at, 1, color);
    const int up = keys_.Side(at, -stride, color), down = keys_.Side(at, stride, color);
    if (1 + left + right >= 3) {
      for (int c = j - left; c <= j + right; ++c) blast_.Hit(i, c);
    }
    if (1 + up + down >= 3) {
      for (int r = i - up; r <= i + down; ++r) blast_.Hit(r, j);
    }
  }

  BoardView work_;
  LineKeys keys_;  // of work_, exchanged with it
  Blast blast_;
};

}  // namespace

std::string Swap::Text() const {
  const char* direction = di < 0 ? "up" : di > 0 ? "down" : dj < 0 ? "left" : "right";
  return std::to_string(i) + "," + std::to_string(j) + "," + direction;
}

bool IsCombo(ITEM_TYPE moved, ITEM_TYPE other) {
  const bool movedBreaker = kinds::IsBreaker(moved), otherBreaker = kinds::IsBreaker(other);
  if (IsRainbow(moved) && (kinds::IsPlainCookie(other) || otherBreaker || IsRainbow(other))) {
    return true;
  }
  if (IsRainbow(other) && (kinds::IsPlainCookie(moved) || movedBreaker)) return true;
  return movedBreaker && otherBreaker;
}

int LineThrough(const BoardView& view, int i, int j) {
  if (const int row = RowRun(view, i, j); row >= 3) return row;
  if (const int column = ColumnRun(view, i, j); column >= 3) return column;
  return 0;
}

int ImmediatePieces(const BoardView& view, const Swap& swap) {
  return SwapWeigher(view).Pieces(swap);
}

std::vector<Move> LegalMoves(const BoardView& view) {
  SwapWeigher weigher(view);
  std::vector<Move> moves;
  for (int i = 0; i < view.rows(); ++i) {
    for (int j = 0; j < view.columns(); ++j) {
      for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
        if (!view.Inside(i + di, j + dj)) continue;  // no partner at the edge
        const Swap swap{i, j, di, dj};
        const int pieces = weigher.Pieces(swap);
        if (pieces == 0) continue;
        moves.push_back(
            Move{swap, IsCombo(view.at(i, j).kind, view.at(i + di, j + dj).kind), pieces});
      }
    }
  }
  return moves;
}

}  // namespace autoplay
