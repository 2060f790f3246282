// Combos of two swapped special pieces and the rainbow's colour-wide operations: destroying every
// piece of one colour, turning the cookies of one colour into breakers and detonating them one by
// one, and clearing the whole board. Every operation ends by restarting the resolution sequence.
//
// The colour clear and the breaker detonation hold DESTROYING_ITEMS while they run. They may
// overlap; a nesting count keeps the state that was in force before the first of them began and
// restores it when the last one ends, whatever order they end in.

#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/tween.h"

using platform::Ref;
using platform::Vec3;

namespace {

constexpr int kEffectSortingOrder = 5;  // the "Effect" layer: above the board's pieces
constexpr float kGrowScale = 2.5f;

bool IsColRow(ITEM_TYPE type) {
  return Item::IsColumnBreaker(type) || Item::IsRowBreaker(type);
}

// The piece turns into the plain cookie of its colour, keeping its object.
void BecomePlainCookie(Item& piece) {
  // NONE means that the type has no cookie to turn into, and the piece then stays as it is.
  // Otherwise the colour is taken from the cookie type, so a bomb of colour 3 becomes the cookie
  // of colour 3.
  const ITEM_TYPE cookie = Item::GetCookie(piece.type);
  if (cookie == ITEM_TYPE::NONE) return;
  piece.ChangeSpriteAndType(kinds::ColorOf(cookie));
}

}  // namespace

// ---------------------------------------------------------------- breaker combos

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
  // Both pieces must be row or column breakers, in any mix. For another pair the call does nothing
  // and starts no resolution.
  if (!thisItem || !otherItem || !IsColRow(thisItem->type) || !IsColRow(otherItem->type)) return;
  // One piece carries the cross for the pair and the other gets no effect, so the cross isn't
  // fired twice. Both values have to be in place before the Destroy calls.
  thisItem->effect = BREAKER_EFFECT::CROSS;
  otherItem->effect = BREAKER_EFFECT::NONE;
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  if (Board* owner = board.get()) owner->FindMatches();
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  // Unlike the row and column pair, two bombs get no joint effect here: each is destroyed with the
  // effect it already has, followed by one resolution for both.
  if (!thisItem || !otherItem || !IsBombBreaker(thisItem->type) ||
      !IsBombBreaker(otherItem->type)) {
    return;
  }
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  if (Board* owner = board.get()) owner->FindMatches();
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
  // Handled like two bombs: both pieces keep their own effect and share one FindMatches.
  if (!thisItem || !otherItem || !IsXBreaker(thisItem->type) || !IsXBreaker(otherItem->type)) {
    return;
  }
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  if (Board* owner = board.get()) owner->FindMatches();
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem) return;
  Item* breaker = nullptr;
  Item* bomb = nullptr;
  // Sorts the pair into roles, so the result doesn't depend on which piece was dragged. A row
  // breaker swapped onto a bomb and a bomb swapped onto a row breaker both give a big row.
  if (IsColRow(thisItem->type) && IsBombBreaker(otherItem->type)) {
    breaker = thisItem;
    bomb = otherItem;
  } else if (IsBombBreaker(thisItem->type) && IsColRow(otherItem->type)) {
    breaker = otherItem;
    bomb = thisItem;
  } else {
    return;
  }
  breaker->effect = IsRowBreaker(breaker->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER
                                                : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
  // The bomb loses its own blast and stays on the board as a plain cookie. Nothing is destroyed
  // yet: the breaker grows first, and CompleteChangeToBig then destroys it and starts the
  // resolution.
  BecomePlainCookie(*bomb);
  breaker->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem) return;
  const bool pair = (IsColRow(thisItem->type) && IsXBreaker(otherItem->type)) ||
                    (IsXBreaker(thisItem->type) && IsColRow(otherItem->type));
  if (!pair) return;
  // The dragged piece carries the joint effect whichever of the two kinds it is. The other one
  // becomes a plain cookie before it is destroyed, so it doesn't add a breaker effect of its own.
  thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
  BecomePlainCookie(*otherItem);
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  if (Board* owner = board.get()) owner->FindMatches();
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem) return;
  const bool pair = (IsBombBreaker(thisItem->type) && IsXBreaker(otherItem->type)) ||
                    (IsXBreaker(thisItem->type) && IsBombBreaker(otherItem->type));
  if (!pair) return;
  // Same scheme as for a row or column breaker with an X breaker: one piece carries the joint
  // effect, the other goes as a plain cookie.
  thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
  BecomePlainCookie(*otherItem);
  thisItem->Destroy(false);
  otherItem->Destroy(false);
  if (Board* owner = board.get()) owner->FindMatches();
}

void Item::ChangeToBig() {
  // A second call while the piece is growing would scale it again and run the completion twice.
  if (changing) return;
  changing = true;
  if (auto* renderer = GetComponent<platform::SpriteRenderer>()) {
    renderer->sortingOrder = kEffectSortingOrder;
  }
  const Configure* settings = Configure::instance();
  // Only width and height grow. A scale of (1, 1, 1) ends at (2.5, 2.5, 1).
  const Vec3 grown = transform().localScale * kGrowScale;
  platform::Tweens::Scale(gameObject(), {grown.x, grown.y, transform().localScale.z},
                          settings ? settings->changingTime : 0.3f)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] { CompleteChangeToBig(); });
}

void Item::CompleteChangeToBig() {
  // Copied before Destroy, so that the last step doesn't read a member of a piece that has just
  // been destroyed.
  Ref<Board> owner = board;
  Destroy(false);
  if (owner) owner->FindMatches();
}

// ---------------------------------------------------------------- rainbow combos

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
  if (!thisItem || !otherItem) return;
  // A rainbow has no effect on a collectible, and neither piece is used up.
  if (thisItem->IsCollectible() || otherItem->IsCollectible()) return;
  const bool thisRainbow = thisItem->type == ITEM_TYPE::COOKIE_RAINBOW;
  const bool otherRainbow = otherItem->type == ITEM_TYPE::COOKIE_RAINBOW;
  if (thisRainbow) {
    if (otherItem->IsCookie()) {
      // The partner carries the colour being cleared, so it goes with the other pieces of that
      // colour. That is why only the rainbow is destroyed separately below.
      DestroyItemsSameColor(otherItem->color);
    } else if (IsBreaker(otherItem->type)) {
      ChangeItemsType(otherItem->color, otherItem->type);
    } else if (otherRainbow) {
      // Two rainbows end up in this branch whichever was dragged, so the second half of the method
      // doesn't test for them. The return keeps thisItem from being destroyed a second time below.
      if (Board* owner = board.get()) owner->DoubleRainbowDestroy();
      thisItem->Destroy(false);
      otherItem->Destroy(false);
      return;
    } else {
      return;
    }
    thisItem->Destroy(false);
  } else if (otherRainbow) {
    if (thisItem->IsCookie()) {
      DestroyItemsSameColor(thisItem->color);
    } else if (IsBreaker(thisItem->type)) {
      ChangeItemsType(thisItem->color, thisItem->type);
    } else {
      return;
    }
    otherItem->Destroy(false);
  }
}

// ---------------------------------------------------------------- colour clear

void Item::DestroyItemsSameColor(int itemColor) {
  Board* owner = board.get();
  if (!owner) return;
  // Colour 0 is no colour at all: rainbows, marshmallows and chocolates carry it.
  for (const Ref<Item>& piece : owner->GetListItems()) {
    // Pieces are appended, never assigned, because another clear may still be working through the
    // list. A piece may therefore be listed twice; the sequence skips it once it is being
    // destroyed.
    if (piece && itemColor >= 1 && piece->color == itemColor) owner->sameColorList.push_back(piece);
  }
  // Started even if no piece was found, as with colour 0, so that the closing FindMatches still
  // takes place.
  owner->DestroySameColorList();
}

void Board::DestroySameColorList() {
  StartSequence(StartDestroySameColorList());
}

void Board::BeginDestroyingItems() {
  // Only the outermost call saves the state. If A starts while WAITING_USER_SWAP is in force and B
  // starts during A, the depth goes 1, 2 and the saved state stays WAITING_USER_SWAP. Saving on
  // B's call too would store DESTROYING_ITEMS and the board would never leave it.
  if (destroyingItemsDepth_++ == 0) stateBeforeDestroying_ = state;
  state = GAME_STATE::DESTROYING_ITEMS;
}

void Board::EndDestroyingItems() {
  // The state comes back when the depth reaches 0. An end without a matching begin is ignored, so
  // the depth can't become negative.
  if (destroyingItemsDepth_ > 0 && --destroyingItemsDepth_ == 0) state = stateBeforeDestroying_;
}

platform::Sequence Board::StartDestroySameColorList() {
  BeginDestroyingItems();
  co_await platform::Wait(0.1f);
  // The list is shared with overlapping clears: the first to finish empties it, which ends the
  // others at their next step.
  for (size_t k = 0; k < sameColorList.size(); ++k) {
    // Read by index, with the size tested again on each pass, because another clear may append to
    // the list during the wait. Iterators would not survive that.
    Item* piece = sameColorList[k].get();
    // Skipped entries cost no time. Twelve pieces that are all still there take 0.1 s plus 12
    // times 0.1 s, so 1.3 s in total.
    if (!piece || piece->destroying) continue;
    PlaceEffect(Configure::RainbowExplosion(), piece->transform().position(), 0, 0);
    piece->Destroy(false);
    co_await platform::Wait(0.1f);
  }
  // The list is emptied and the state handed back before FindMatches, so the resolution doesn't
  // begin with this clear's leftovers.
  sameColorList.clear();
  EndDestroyingItems();
  FindMatches();
}

// ---------------------------------------------------------------- breaker conversion

void Item::ChangeItemsType(int itemColor, ITEM_TYPE changeToType) {
  Board* owner = board.get();
  if (!owner) return;
  for (const Ref<Item>& entry : owner->GetListItems()) {
    Item* piece = entry.get();
    if (!piece || piece->color != itemColor || !piece->IsCookie()) continue;
    owner->PlaceEffect(Configure::RainbowExplosion(), piece->transform().position(), 0, 0);
    // Only the family of the partner is passed on. ChangeToColRowBreaker gets no direction, so a
    // row breaker as partner doesn't by itself ask for row breakers.
    if (IsColRow(changeToType)) {
      piece->ChangeToColRowBreaker();
    } else if (IsBombBreaker(changeToType)) {
      piece->ChangeToBombBreaker();
    } else if (IsXBreaker(changeToType)) {
      piece->ChangeToXBreaker();
    }
    // The cookie is now a breaker but remains the same object, so the reference collected from the
    // board stays valid for the detonation.
    owner->changingList.push_back(entry);
  }
  owner->DestroyChangingList();
}

void Board::DestroyChangingList() {
  StartSequence(StartDestroyChangingList());
}

platform::Sequence Board::StartDestroyChangingList() {
  BeginDestroyingItems();
  co_await platform::Wait(0.5f);
  // An index is used for the same reason as in the colour clear: the list may grow while the
  // sequence is suspended.
  for (size_t k = 0; k < changingList.size(); ++k) {
    // A breaker caught in an earlier blast may be gone by its turn. The waits and the drop below
    // still run for it.
    if (Item* piece = changingList[k].get()) piece->Destroy(false);
    // The next breaker must not go off on an unsettled board. Each round waits until no piece is
    // being destroyed, lets the pieces above fall, and waits until none is falling.
    co_await platform::PollGameState([this] { return destroyingItems <= 0; });
    co_await platform::NextFrame();
    Drop();
    co_await platform::PollGameState([this] { return droppingItems <= 0; });
    co_await platform::NextFrame();
  }
  changingList.clear();
  EndDestroyingItems();
  FindMatches();
}

// ---------------------------------------------------------------- whole-board clear

void Board::DoubleRainbowDestroy() {
  StartSequence(DestroyWholeBoard());
}

platform::Sequence Board::DestroyWholeBoard() {
  // Clears from left to right. Each column's pieces are fetched on its own turn, so changes made
  // during the earlier waits are seen. With 9 columns the resolution starts after 1.8 s.
  for (int column = 0; column < columns(); ++column) {
    for (const Ref<Item>& entry : ColumnItems(column)) {
      Item* piece = entry.get();
      // Pieces that can't be destroyed stay where they are, so the board isn't necessarily empty
      // afterwards.
      if (!piece || !piece->Destroyable()) continue;
      PlaceEffect(Configure::RainbowExplosion(), piece->transform().position(), 0, 0);
      piece->Destroy(false);
    }
    co_await platform::Wait(0.2f);
  }
  FindMatches();
}
