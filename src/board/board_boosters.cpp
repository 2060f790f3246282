// In-game boosters applied on the board: the piece pressed while a booster is armed is destroyed
// (single), its row or column is swept cell by cell 0.1 s apart (row, column), every piece of its
// colour goes (rainbow), or it is exchanged with a second chosen piece (oven). Using a booster
// costs no move; the stock is spent through the booster bar's BoosterComplete.

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/tween.h"

using platform::GameObject;
using platform::Ref;

namespace {

// Without a Configure instance the oven exchange still gets a usable duration of 0.2 s. The same
// value drives both tweens and the wait that follows them, so the three have to share this result.
float SwapSeconds() {
  const Configure* settings = Configure::instance();
  return settings ? settings->swapTime : 0.2f;
}

// Plays nothing when no AudioManager exists, as with the other sounds here, so a missing one
// doesn't stop a booster.
void ClickSound() {
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}

// A rainbow swept by a booster first clears a colour of the level, drawn at random.
void ClearColourOfRainbow(Item& piece) {
  // Pieces of another type fall through unchanged, which lets the single, row and column boosters
  // call this on whatever they hit. It has to run before the piece's own Destroy, because the
  // clear starts from the rainbow and goes through its board.
  if (piece.type != ITEM_TYPE::COOKIE_RAINBOW) return;
  if (const LevelLoader* loader = LevelLoader::instance()) {
    piece.DestroyItemsSameColor(loader->RandomColor());
  }
}

}  // namespace

// [SECTION] Oven marker.

void Node::AddOvenBoosterActive() {
  // Keeps a cell to one marker. ovenActive holds a single reference, so adding a second marker
  // without removing the first would leave an object that RemoveOvenBoosterActive can no longer
  // reach.
  RemoveOvenBoosterActive();
  GameObject* marker = platform::Resources::Instantiate(Configure::BoosterActive(), gameObject());
  if (!marker) return;
  marker->transform().localPosition = SlotPosition();
  ovenActive = marker;
}

// Also usable on a cell that has no marker, where it just resets an empty reference. The oven
// sequence relies on that when it cleans up both cells.
void Node::RemoveOvenBoosterActive() {
  if (GameObject* marker = ovenActive.get()) GameObject::Destroy(marker);
  ovenActive.reset();
}

// [SECTION] Applying the armed booster.

void Board::DestroyBoosterItems(Item* boosterItem) {
  if (!boosterItem) return;
  switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
    case BOOSTER_TYPE::ROW_BREAKER:
    case BOOSTER_TYPE::COLUMN_BREAKER:
    case BOOSTER_TYPE::RAINBOW_BREAKER: {
      // A refused piece returns before lockSwap is set and before boosterApplied is called, so the
      // press has no effect on the board.
      if (!boosterItem->Destroyable()) return;
      if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !boosterItem->IsCookie()) return;
      lockSwap = true;
      // The steps below may run board code that changes the booster member. The four tests compare
      // with this copy, so one press applies exactly the kind that was armed when it came.
      const BOOSTER_TYPE armed = booster;
      if (armed == BOOSTER_TYPE::SINGLE_BREAKER) DestroySingleBooster(boosterItem);
      if (armed == BOOSTER_TYPE::ROW_BREAKER) StartSequence(DestroyRowBooster(boosterItem));
      if (armed == BOOSTER_TYPE::COLUMN_BREAKER) StartSequence(DestroyColumnBooster(boosterItem));
      if (armed == BOOSTER_TYPE::RAINBOW_BREAKER) {
        StartSequence(DestroyRainbowBooster(boosterItem));
      }
      // Called as soon as the effect has been started. A row or column sweep is then still waiting
      // between its cells, so a handler must not assume that the pieces are already gone.
      if (hooks.boosterApplied) hooks.boosterApplied();
      return;
    }
    // Neither the swap lock nor the hook is touched here, since a first oven press merely marks a
    // piece. DestroyOvenBooster does both itself once a second piece has been chosen.
    case BOOSTER_TYPE::OVEN_BREAKER:
      if (!boosterItem->Movable()) return;
      StartSequence(DestroyOvenBooster(boosterItem));
      return;
    default:
      return;
  }
}

void Board::DestroySingleBooster(Item* boosterItem) {
  HideHint();
  if (AudioManager* audio = AudioManager::instance()) audio->SingleBoosterAudio();
  ClearColourOfRainbow(*boosterItem);
  boosterItem->Destroy(false);
  // The piece was destroyed outside a match, so the resolution has to be started by hand.
  FindMatches();
}

platform::Sequence Board::DestroyRowBooster(Ref<Item> boosterItem) {
  HideHint();
  if (AudioManager* audio = AudioManager::instance()) audio->RowBoosterAudio();
  // The piece may have lost its cell by the time the sequence runs. The list is then empty,
  // nothing is swept, and FindMatches still follows.
  const Node* cell = boosterItem ? boosterItem->node.get() : nullptr;
  const std::vector<Ref<Item>> row = cell ? RowItems(cell->i) : std::vector<Ref<Item>>();
  // The list was taken before the first piece goes. Pieces can disappear during the waits, for
  // instance through a rainbow's colour clear, so each reference is looked up again on its turn.
  // An empty entry waits as well, which keeps the pace even: 9 entries take 0.9 s before
  // FindMatches.
  for (const Ref<Item>& entry : row) {
    if (Item* piece = entry.get()) {
      ClearColourOfRainbow(*piece);
      piece->Destroy(false);
    }
    co_await platform::Wait(0.1f);
  }
  FindMatches();
}

// Works like the row sweep, with the cell's j choosing the column. Both keep the Ref rather than a
// raw pointer, because the sequence outlives the call that started it.
platform::Sequence Board::DestroyColumnBooster(Ref<Item> boosterItem) {
  HideHint();
  if (AudioManager* audio = AudioManager::instance()) audio->ColumnBoosterAudio();
  const Node* cell = boosterItem ? boosterItem->node.get() : nullptr;
  const std::vector<Ref<Item>> column = cell ? ColumnItems(cell->j) : std::vector<Ref<Item>>();
  for (const Ref<Item>& entry : column) {
    if (Item* piece = entry.get()) {
      ClearColourOfRainbow(*piece);
      piece->Destroy(false);
    }
    co_await platform::Wait(0.1f);
  }
  FindMatches();
}

platform::Sequence Board::DestroyRainbowBooster(Ref<Item> boosterItem) {
  HideHint();
  if (AudioManager* audio = AudioManager::instance()) audio->RainbowBoosterAudio();
  // There is no FindMatches here because the colour clear started by this call ends with one.
  if (boosterItem) boosterItem->DestroyItemsSameColor(boosterItem->color);
  co_await platform::PhysicsStep();
}

platform::Sequence Board::DestroyOvenBooster(Ref<Item> boosterItem) {
  HideHint();
  Item* second = boosterItem.get();
  if (!second || !second->node) co_return;
  Item* first = ovenTouchItem.get();
  // First press: the piece is remembered and marked, and the sequence ends. The same path is taken
  // when the remembered piece has vanished or left its cell since, so the new piece replaces it as
  // the first choice.
  if (!first || !first->node) {
    ovenTouchItem = second;
    second->node->AddOvenBoosterActive();
    ClickSound();
    co_await platform::PhysicsStep();
    co_return;
  }
  // Pressing the marked cell again cancels the choice. boosterApplied isn't called, so a cancelled
  // oven isn't reported as used.
  if (first->node.get() == second->node.get()) {
    second->node->RemoveOvenBoosterActive();
    ovenTouchItem.reset();
    ClickSound();
    co_await platform::PhysicsStep();
    co_return;
  }

  lockSwap = true;
  second->node->AddOvenBoosterActive();
  if (AudioManager* audio = AudioManager::instance()) audio->OvenBoosterAudio();
  ClickSound();
  // The raw pointers may dangle after the wait, so from there on the pieces are reached through
  // these references.
  Ref<Item> a = first, b = second;
  const float seconds = SwapSeconds();
  platform::Tweens::Move(first->gameObject(), second->transform().position(), seconds)
      .SetEase(platform::Ease::Linear);
  platform::Tweens::Move(second->gameObject(), first->transform().position(), seconds)
      .SetEase(platform::Ease::Linear);
  co_await platform::Wait(seconds);

  // If one piece disappeared during the tween, the other cell still loses its marker but no cells
  // are exchanged. The hook and FindMatches run in either case.
  if (a && a->node) a->node->RemoveOvenBoosterActive();
  if (b && b->node) b->node->RemoveOvenBoosterActive();
  if (a && b) ExchangeCells(*a, *b);
  co_await platform::EndOfFrame();

  // Forgotten before the hook runs, so that the next oven press begins a new pair.
  ovenTouchItem.reset();
  if (hooks.boosterApplied) hooks.boosterApplied();
  co_await platform::Wait(0.1f);
  FindMatches();
}
