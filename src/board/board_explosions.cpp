// Special pieces and explosions: which piece of a match becomes a special (the marks on `next`),
// the explosion of every kind with the cells it reaches, its sound and its visual effect, and the
// area lists those explosions use.
//
// An explosion runs to completion in the frame its piece starts to shrink: every piece of the area
// gets its destruction request at once, and each starts its own shrink on a later tween pass.

#include <algorithm>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/line_cells.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/sprite.h"

using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kFrontDepth = -12;    // z of stripe and bomb effects, in front of the board
constexpr float kStripeLifetime = 1;  // seconds a stripe animation stays

using PathOfColor = const std::string& (*)();

// Colours count from 1, so colour 1 reads paths[0] and colour 6 reads paths[5]. A colour outside
// the valid range gives the empty string, which PlaceEffect turns into no effect at all. The empty
// string is static because the result is a reference that must outlive the call.
const std::string& ByColor(int color, const PathOfColor (&paths)[6]) {
  static const std::string none;
  return kinds::IsValidColor(color) ? paths[color - 1]() : none;
}

const std::string& CookieExplosionOf(int color) {
  // The position in the table is the colour number less one, from blue at 1 to yellow at 6.
  // Reordering the entries would give pieces the explosion of another colour.
  static constexpr PathOfColor kPaths[6] = {
      &Configure::BlueCookieExplosion,   &Configure::GreenCookieExplosion,
      &Configure::OrangeCookieExplosion, &Configure::PurpleCookieExplosion,
      &Configure::RedCookieExplosion,    &Configure::YellowCookieExplosion};
  return ByColor(color, kPaths);
}

const std::string& BombEffectOf(int color) {
  static constexpr PathOfColor kPaths[6] = {
      &Configure::BreakerExplosion1, &Configure::BreakerExplosion2, &Configure::BreakerExplosion3,
      &Configure::BreakerExplosion4, &Configure::BreakerExplosion5, &Configure::BreakerExplosion6};
  return ByColor(color, kPaths);
}

const std::string& StripedEffectOf(int color) {
  static constexpr PathOfColor kPaths[6] = {&Configure::ColRowBreaker1, &Configure::ColRowBreaker2,
                                            &Configure::ColRowBreaker3, &Configure::ColRowBreaker4,
                                            &Configure::ColRowBreaker5, &Configure::ColRowBreaker6};
  return ByColor(color, kPaths);
}

const std::string& StripeAnimationOf(int color) {
  static constexpr PathOfColor kPaths[6] = {
      &Configure::ColumnBreakerAnimation1, &Configure::ColumnBreakerAnimation2,
      &Configure::ColumnBreakerAnimation3, &Configure::ColumnBreakerAnimation4,
      &Configure::ColumnBreakerAnimation5, &Configure::ColumnBreakerAnimation6};
  return ByColor(color, kPaths);
}

const std::string& BigStripeAnimationOf(int color) {
  static constexpr PathOfColor kPaths[6] = {
      &Configure::BigColumnBreakerAnimation1, &Configure::BigColumnBreakerAnimation2,
      &Configure::BigColumnBreakerAnimation3, &Configure::BigColumnBreakerAnimation4,
      &Configure::BigColumnBreakerAnimation5, &Configure::BigColumnBreakerAnimation6};
  return ByColor(color, kPaths);
}

// A null piece counts as not contained, even when the list holds null entries. Without that check
// an empty neighbour cell could match an empty entry and pass for part of the line.
bool Contains(const std::vector<Ref<Item>>& list, const Item* piece) {
  if (!piece) return false;
  return std::any_of(list.begin(), list.end(),
                     [piece](const Ref<Item>& entry) { return entry.get() == piece; });
}

// Accepts a missing cell, so callers can pass a neighbour beyond the board edge without testing it
// first.
const Item* PieceAt(const Node* cell) {
  return cell ? cell->item.get() : nullptr;
}

AudioManager* Audio() {
  return AudioManager::instance();
}

}  // namespace

// ---------------------------------------------------------------- effects

platform::GameObject* Board::PlaceEffect(const std::string& path, Vec3 worldPosition,
                                         float rotation, float lifetime) {
  // Nothing waits for an effect: without presentation there is none, and it is not looked up.
  if (!Configure::ShowsPresentation()) return nullptr;
  // An unknown path is no error: the explosion goes on and just shows nothing.
  if (path.empty() || !platform::Resources::HasTemplate(path)) return nullptr;
  platform::GameObject* effect = platform::Resources::Instantiate(path, nullptr, worldPosition);
  if (!effect) return nullptr;
  effect->transform().localRotation = rotation;
  // A lifetime of zero or less sets no timer here, and the animation keeps its own destroyWhenDone
  // setting.
  if (lifetime > 0) {
    // The given lifetime rules: the animation holds its last frame until then.
    if (auto* animation = effect->GetComponent<platform::FrameAnimation>()) {
      animation->destroyWhenDone = false;
    }
    platform::GameObject::Destroy(effect, lifetime);
  }
  return effect;
}

// ---------------------------------------------------------------- which special a match leaves

void Board::SetBombBreakerOrXBreakerCombine(const std::vector<std::vector<Ref<Item>>>& lists,
                                            const LineCells& cells) {
  // The lists are read as row runs. Each piece in them is tested for a column run crossing at its
  // cell, and the shape of that crossing decides between an X breaker and a bomb.
  for (const auto& line : lists) {
    for (const Ref<Item>& entry : line) {
      Item* r = entry.get();
      // A piece already marked keeps its mark; overwriting it would lose the special chosen
      // earlier.
      if (!r || r->next != ITEM_TYPE::NONE) continue;
      const Node* cell = r->node.get();
      if (!cell) continue;
      const std::vector<Ref<Item>> column =
          cells.LineThrough(cell->i, cell->j, FIND_DIRECTION::COLUMN, 3);
      // Fewer than three in the column means no crossing here, just a piece of a plain row.
      if (column.size() < 3) continue;

      const Node* top = cell->TopNeighbor();
      const Node* bottom = cell->BottomNeighbor();
      // The column passes through this cell, with a matched piece directly above and below, as in
      // a plus or a T lying on its side.
      const bool innerOfColumn =
          Contains(column, PieceAt(top)) && Contains(column, PieceAt(bottom));
      const bool innerOfRow = Contains(line, PieceAt(cell->LeftNeighbor())) &&
                              Contains(line, PieceAt(cell->RightNeighbor()));
      // An edge row has no cell beyond it; a T whose bar lies along that edge is still a T.
      const Node* top2 = top ? top->TopNeighbor() : nullptr;
      const Node* bottom2 = bottom ? bottom->BottomNeighbor() : nullptr;
      // Two matched pieces stacked above make this cell the foot of the column. With the column in
      // rows 2 to 4, the cell in row 4 finds rows 3 and 2 here.
      const bool lowerEndOfColumn =
          top2 && Contains(column, PieceAt(top)) && Contains(column, PieceAt(top2));
      const bool upperEndOfColumn =
          bottom2 && Contains(column, PieceAt(bottom)) && Contains(column, PieceAt(bottom2));

      // A column that ends on this row needs the row to go on both left and right, which makes a
      // T. For a column in rows 2 to 4 meeting a row run in row 4 at columns 1 to 3, the crossing
      // at column 2 gives an X breaker; at column 1 or 3 it is a corner and falls through to the
      // bomb.
      if (innerOfColumn || (lowerEndOfColumn && innerOfRow) || (upperEndOfColumn && innerOfRow)) {
        r->next = Item::GetXBreaker(r->type);
        // The first X breaker ends the whole search, including the remaining lists. Bombs marked
        // before it stay marked.
        return;
      }
      r->next = Item::GetBombBreaker(r->type);
    }
  }
}

namespace {

// The row, column and rainbow setters ask this first, so a match that already has a marked piece
// gets no second special from them.
bool AnyMarked(const std::vector<Ref<Item>>& combine) {
  return std::any_of(combine.begin(), combine.end(), [](const Ref<Item>& entry) {
    return entry && entry->next != ITEM_TYPE::NONE;
  });
}

// The piece with the smallest cell order, the earliest in the list on equal order.
Item* FirstOnBoard(const std::vector<Ref<Item>>& combine) {
  Item* first = nullptr;
  int best = 0;
  for (const Ref<Item>& entry : combine) {
    Item* piece = entry.get();
    // Order comes from the cell, so a piece without one cannot compete. This also lets the callers
    // use the result's node without checking it again.
    if (!piece || !piece->node) continue;
    const int order = piece->node->OrderOnBoard();
    if (!first || order < best) {
      first = piece;
      best = order;
    }
  }
  return first;
}

}  // namespace

// The direction of the match is read from its first piece: a matched right neighbour means it lies
// along a row and leaves a column breaker, a matched lower neighbour means the reverse. If both
// belong to the match, the one listed earlier decides; if neither does, nothing is marked.
void Board::SetColRowBreakerCombine(const std::vector<Ref<Item>>& combine) {
  if (AnyMarked(combine)) return;
  Item* p = FirstOnBoard(combine);
  if (!p) return;
  const Node* right = p->node->RightNeighbor();
  const Node* below = p->node->BottomNeighbor();
  for (const Ref<Item>& entry : combine) {
    const Item* piece = entry.get();
    if (!piece) continue;
    if (right && PieceAt(right) == piece) {
      p->next = Item::GetColumnBreaker(p->type);
      return;
    }
    if (below && PieceAt(below) == piece) {
      p->next = Item::GetRowBreaker(p->type);
      return;
    }
  }
}

// Finds the direction as SetColRowBreakerCombine does, but the marked piece depends on it: a
// vertical match marks its first piece, a horizontal one the third entry of the list.
void Board::SetRainbowCombine(const std::vector<Ref<Item>>& combine) {
  if (AnyMarked(combine)) return;
  Item* p = FirstOnBoard(combine);
  if (!p) return;
  const Node* right = p->node->RightNeighbor();
  const Node* below = p->node->BottomNeighbor();
  for (const Ref<Item>& entry : combine) {
    const Item* piece = entry.get();
    if (!piece) continue;
    if (right && PieceAt(right) == piece) {
      // The index follows list order, not board order. In a row of five listed from left to right,
      // entry 2 is the middle piece. With a shorter list or an empty third entry no rainbow is
      // left.
      if (combine.size() > 2 && combine[2]) combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
      return;
    }
    if (below && PieceAt(below) == piece) {
      p->next = ITEM_TYPE::COOKIE_RAINBOW;
      return;
    }
  }
}

// ---------------------------------------------------------------- area lists

std::vector<Ref<Item>> Board::ItemAround(const Node* center) const {
  // Takes the three by three block with the centre included. Cells that GetNode does not return
  // are left out, so a corner such as (0, 0) yields at most four entries. Empty cells add null
  // entries, which DestroyArea skips.
  std::vector<Ref<Item>> area;
  if (!center) return area;
  for (int i = center->i - 1; i <= center->i + 1; ++i) {
    for (int j = center->j - 1; j <= center->j + 1; ++j) {
      if (const Node* cell = GetNode(i, j)) area.push_back(cell->item);
    }
  }
  return area;
}

std::vector<Ref<Item>> Board::XCrossItems(const Node* center) const {
  std::vector<Ref<Item>> area;
  if (!center) return area;
  auto add = [&](int i, int j) {
    const Node* cell = GetNode(i, j);
    if (cell && cell->item) area.push_back(cell->item);
  };
  // Walks the rows and takes the two cells as far sideways as the row is from the centre. For a
  // centre at (3, 4), row 1 is two away and gives columns 2 and 6.
  for (int r = 0; r < rows(); ++r) {
    const int distance = r < center->i ? center->i - r : r - center->i;
    // In the centre's own row both diagonals meet, so the cell is added once instead of twice.
    if (distance == 0) {
      add(r, center->j);
    } else {
      add(r, center->j - distance);
      add(r, center->j + distance);
    }
  }
  return area;
}

std::vector<Ref<Item>> Board::ColumnItems(int column) const {
  std::vector<Ref<Item>> area;
  // A column off the board gives an empty list rather than an error, which the wide explosion
  // relies on at the last column.
  if (column < 0 || column >= columns()) return area;
  for (int r = 0; r < rows(); ++r) {
    if (const Node* cell = GetNode(r, column)) area.push_back(cell->item);
  }
  return area;
}

std::vector<Ref<Item>> Board::RowItems(int row) const {
  std::vector<Ref<Item>> area;
  if (row < 0 || row >= rows()) return area;
  for (int c = 0; c < columns(); ++c) {
    if (const Node* cell = GetNode(row, c)) area.push_back(cell->item);
  }
  return area;
}

// ---------------------------------------------------------------- area destruction

void Item::DestroyArea(const std::vector<Ref<Item>>& area) {
  // The area was collected before the first piece is destroyed, so board changes during the loop
  // do not alter which pieces it visits.
  const LevelLoader* loader = LevelLoader::instance();
  for (const Ref<Item>& entry : area) {
    Item* piece = entry.get();
    if (!piece) continue;
    // A rainbow clears its colour once; one already on its way out has done so (or been used).
    if (piece->type == ITEM_TYPE::COOKIE_RAINBOW && !piece->destroying && loader) {
      piece->DestroyItemsSameColor(loader->RandomColor());
    }
    // The rainbow test above has to come before this request, since it depends on the piece not
    // yet being on its way out.
    piece->Destroy(false);
  }
}

void Item::BombBreakerDestroy() {
  if (Board* owner = board.get()) DestroyArea(owner->ItemAround(node.get()));
}

void Item::XBreakerDestroy() {
  if (Board* owner = board.get()) DestroyArea(owner->XCrossItems(node.get()));
}

void Item::ColumnDestroy(int col) {
  Board* owner = board.get();
  if (!owner) return;
  // -1 stands for the piece's own column and needs a cell to read it from; without one nothing is
  // destroyed.
  if (col == -1) {
    if (!node) return;
    col = node->j;
  }
  DestroyArea(owner->ColumnItems(col));
}

void Item::RowDestroy(int row) {
  Board* owner = board.get();
  if (!owner) return;
  if (row == -1) {
    if (!node) return;
    row = node->i;
  }
  DestroyArea(owner->RowItems(row));
}

// ---------------------------------------------------------------- explosions

void Item::ShowEffect(const std::string& path, float rotation, float depth, float lifetime) {
  Board* owner = board.get();
  if (!owner || !Configure::ShowsPresentation()) return;
  Vec3 at = transform().position();
  // Depth 0 means the piece's own z is kept, so it cannot be used to ask for a z of exactly 0.
  if (depth != 0) at.z = depth;
  owner->PlaceEffect(path, at, rotation, lifetime);
}

// Shows the coloured burst once, then one stripe for each angle, all from the same animation
// turned about the piece.
void Item::ShowStripes(bool big, std::initializer_list<float> rotations) {
  ShowEffect(StripedEffectOf(color));
  const std::string& stripe = big ? BigStripeAnimationOf(color) : StripeAnimationOf(color);
  for (float rotation : rotations) ShowEffect(stripe, rotation, kFrontDepth, kStripeLifetime);
}

void Item::CookieExplosion() {
  if (auto* audio = Audio()) audio->CookieCrushAudio();
  ShowEffect(CookieExplosionOf(color));
}

void Item::GingerbreadExplosion() {
  if (auto* audio = Audio()) audio->GingerbreadExplodeAudio();
  ShowEffect(CookieExplosionOf(color));
}

void Item::MarshmallowExplosion() {
  if (auto* audio = Audio()) audio->MarshmallowExplodeAudio();
  ShowEffect(Configure::MarshmallowExplosion());
}

void Item::ChocolateExplosion() {
  if (auto* audio = Audio()) audio->ChocolateExplodeAudio();
  ShowEffect(Configure::ChocolateExplosion());
}

// Shares the coloured cookie effect; only the sound differs.
void Item::RockCandyExplosion() {
  if (auto* audio = Audio()) audio->RockCandyExplodeAudio();
  ShowEffect(CookieExplosionOf(color));
}

void Item::CollectibleExplosion() {
  if (auto* audio = Audio()) audio->CollectibleExplodeAudio();
}

void Item::RainbowExplosion() {
  if (auto* audio = Audio()) audio->RainbowExplodeAudio();
  ShowEffect(Configure::RainbowExplosion());
}

void Item::BombBreakerExplosion() {
  if (auto* audio = Audio()) audio->BombExplodeAudio();
  BombBreakerDestroy();
  // The area is cleared whatever the type, but the picture needs a bomb. BombXBreakerExplosion
  // also comes through here, and a piece of another type then clears its block without the bomb
  // effect.
  if (IsBombBreaker(type)) ShowEffect(BombEffectOf(color), 0, kFrontDepth);
}

void Item::XBreakerExplosion() {
  if (auto* audio = Audio()) audio->ColRowBreakerExplodeAudio();
  XBreakerDestroy();
  // There is no type test here, so the two diagonal stripes also appear when a combined explosion
  // calls this.
  ShowStripes(false, {45, -45});
}

void Item::ColumnBreakerExplosion() {
  if (auto* audio = Audio()) audio->ColRowBreakerExplodeAudio();
  ColumnDestroy(-1);
  if (IsColumnBreaker(type)) ShowStripes(false, {0});
}

void Item::RowBreakerExplosion() {
  if (auto* audio = Audio()) audio->ColRowBreakerExplodeAudio();
  RowDestroy(-1);
  // Uses the same stripe as the column breaker, turned by 90 degrees to lie along the row.
  if (IsRowBreaker(type)) ShowStripes(false, {90});
}

void Item::BigColumnBreakerExplosion() {
  if (auto* audio = Audio()) audio->ColRowBreakerExplodeAudio();
  if (const Node* cell = node.get()) {
    // The column is copied once, so all three calls work around the same centre even if
    // destruction changes the piece's cell. For a piece in column 4 they clear columns 3, 4 and 5.
    const int j = cell->j;
    ColumnDestroy(j - 1);
    ColumnDestroy(j);
    ColumnDestroy(j + 1);
  }
  if (IsColumnBreaker(type)) ShowStripes(true, {0});
}

void Item::BigRowBreakerExplosion() {
  if (auto* audio = Audio()) audio->ColRowBreakerExplodeAudio();
  if (const Node* cell = node.get()) {
    // The same scheme as the wide column: a piece in row 4 clears rows 3, 4 and 5.
    const int i = cell->i;
    RowDestroy(i - 1);
    RowDestroy(i);
    RowDestroy(i + 1);
  }
  if (IsRowBreaker(type)) ShowStripes(true, {90});
}

// The piece's own cell lies in both lists, so whatever stands there can get two destruction
// requests.
void Item::CrossBreakerExplosion() {
  if (auto* audio = Audio()) audio->ColRowBreakerExplodeAudio();
  ColumnDestroy(-1);
  RowDestroy(-1);
  ShowStripes(false, {0, 90});
}

// Runs both explosions in full, one after the other, so each requests its own sound and the areas
// overlap at the centre.
void Item::BombXBreakerExplosion() {
  BombBreakerExplosion();
  XBreakerExplosion();
}

// Adds up to stripes at 0, 90, 45 and -45 degrees, covering the row, the column and both
// diagonals.
void Item::CrossXBreakerExplosion() {
  CrossBreakerExplosion();
  XBreakerExplosion();
}
