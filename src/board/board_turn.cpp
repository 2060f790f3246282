// The turn loop: touch and drag on a piece, the swap with a neighbour, whether the swap stands,
// and the resolution sequence that destroys lines, lets the board fall and refill, repeats until
// nothing matches and then takes the end-of-turn decision and unlocks input.
//
// Input is accepted only in WAITING_USER_SWAP with lockSwap clear and a move left. lockSwap is set
// when a swap starts and cleared when a swap is undone or 0.2 s after the last resolution
// sequence ends; `matching` counts the sequences running so that only the last one to finish
// takes the end-of-turn decision.

#include <cmath>
#include <optional>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/line_cells.h"
#include "board/node.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/invariant.h"
#include "platform/physics2d.h"
#include "platform/sprite.h"
#include "platform/tween.h"

using platform::Ref;
using platform::Vec3;

namespace {

constexpr float kDragThreshold = 0.1f;  // world units a finger must travel before a swap

float SwapSeconds() {
  const Configure* settings = Configure::instance();
  return settings ? settings->swapTime : 0.2f;
}

void SetSortingOrder(Item& piece, int order) {
  if (auto* renderer = piece.GetComponent<platform::SpriteRenderer>()) {
    renderer->sortingOrder = order;
  }
}

int MatchCount(const Item& piece) {
  const Node* cell = piece.node.get();
  return cell ? static_cast<int>(cell->FindMatches(FIND_DIRECTION::NONE, 3).size()) : 0;
}

bool IsRainbow(const Item& piece) {
  return piece.type == ITEM_TYPE::COOKIE_RAINBOW;
}

bool IsCombo(const Item& moved, const Item& other) {
  const bool movedBreaker = Item::IsBreaker(moved.type);
  const bool otherBreaker = Item::IsBreaker(other.type);
  if (IsRainbow(moved) && (other.IsCookie() || otherBreaker || IsRainbow(other))) return true;
  if (IsRainbow(other) && (moved.IsCookie() || movedBreaker)) return true;
  return movedBreaker && otherBreaker;
}

}  // namespace

// ---------------------------------------------------------------- Board: input

Item* Board::PieceUnderPointer() const {
  const Vec3 world = Item::GetMousePosition();
  platform::Collider2D* hit = platform::Physics2D::OverlapPoint(world.xy());
  if (!hit) return nullptr;
  Item* piece = hit->gameObject()->GetComponent<Item>();
  // Only pieces of this board answer.
  return piece && piece->board.get() == this ? piece : nullptr;
}

void Board::Update() {
  const Configure* settings = Configure::instance();
  if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap || moveLeft < 1 ||
      (settings && settings->touchIsSwallowed)) {
    return;
  }
  if (booster != BOOSTER_TYPE::NONE) {
    if (platform::Input::GetMouseButtonDown(0) && hooks.destroyBoosterItems) {
      hooks.destroyBoosterItems(PieceUnderPointer());
    }
    return;
  }
  if (platform::Input::GetMouseButtonDown(0)) {
    Item* piece = PieceUnderPointer();
    if (piece && piece->Movable()) {
      piece->BeginDrag(Item::GetMousePosition());
      movingGingerbread = false;
      generatingGingerbread = false;
      skipGenerateGingerbread = false;
    }
  }
  if (platform::Input::GetMouseButtonUp(0)) {
    if (Item* piece = PieceUnderPointer()) {
      piece->drag = false;
      piece->swapDirection = Vec3::Zero();
    }
  }
}

bool Board::AcceptsInput() const {
  const Configure* settings = Configure::instance();
  return state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft >= 1 &&
         !(settings && settings->touchIsSwallowed);
}

bool Board::IsSettled() const {
  return state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && matching == 0 &&
         destroyingItems == 0 && droppingItems == 0 && flyingItems == 0;
}

void Board::ExchangeCells(Item& a, Item& b) {
  Node* cellA = a.node.get();
  Node* cellB = b.node.get();
  if (!cellA || !cellB) return;
  cellA->item = &b;
  cellB->item = &a;
  a.node = cellB;
  b.node = cellA;
  a.gameObject()->SetParent(cellB->gameObject(), /*worldPositionStays=*/true);
  b.gameObject()->SetParent(cellA->gameObject(), /*worldPositionStays=*/true);
}

// ---------------------------------------------------------------- Board: operations of popups

void Board::ContinueWithMoves(int moves) {
  moveLeft = moves;
  state = GAME_STATE::WAITING_USER_SWAP;
  RestartHint();
}

void Board::SetMovesDuringTurn(int moves) {
  moveLeft = moves;
}

void Board::DeclineMoreMoves() {
  addMovesDeclined = true;
  state = GAME_STATE::WAITING_USER_SWAP;
}

void Board::PauseForPopup() {
  state = GAME_STATE::OPENING_POPUP;
}

void Board::ResumeAfterPopup() {
  state = GAME_STATE::WAITING_USER_SWAP;
}

// ---------------------------------------------------------------- Item: drag and swap

Vec3 Item::GetMousePosition() {
  const Vec3 screen = platform::Input::mousePosition();
  platform::Camera* camera = platform::Camera::main();
  Vec3 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
  world.z = 0;
  return world;
}

void Item::BeginDrag(Vec3 touch) {
  drag = true;
  mousePostion = touch;
  deltaPosition = Vec3::Zero();
  ResumeUpdates();
}

void Item::Update() {
  // Only a dragged piece has per-frame work; the others are left out of the pass until touched.
  if (!drag) {
    PauseUpdates();
    return;
  }
  deltaPosition = mousePostion - GetMousePosition();
  if (swapDirection != Vec3::Zero()) return;
  // A drag whose board stopped taking input (locked, out of moves) makes no swap: it would spend
  // a move the board does not have.
  if (const Board* owner = board.get(); owner && !owner->AcceptsInput()) {
    Reset();
    return;
  }
  SwapDirection(deltaPosition);
}

void Item::SwapDirection(Vec3 delta) {
  deltaPosition = delta;
  if (delta.Length() <= kDragThreshold) return;
  Node* cell = node.get();
  Node* target = nullptr;
  const float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
  if (cell && ax > ay) {
    // delta points from the finger back to where it started: dx > 0 means it moved left.
    swapDirection = delta.x > 0 ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
    target = delta.x > 0 ? cell->LeftNeighbor() : cell->RightNeighbor();
  } else if (cell && ay > ax) {
    swapDirection = delta.y > 0 ? Vec3(0, 1, 0) : Vec3(0, -1, 0);
    target = delta.y > 0 ? cell->BottomNeighbor() : cell->TopNeighbor();
  }
  if (target && target->item && target->item->Movable()) {
    neighborNode = target;
    swapItem = target->item;
    if (Board* owner = board.get()) {
      owner->touchedItem = this;
      owner->swappedItem = swapItem;
    }
    Swap(false);
  } else {
    Reset();
  }
}

void Item::Reset() {
  drag = false;
  swapDirection = Vec3::Zero();
  neighborNode.reset();
  swapItem.reset();
}

void Item::Swap(bool forced) {
  Item* other = swapItem.get();
  if (swapDirection == Vec3::Zero() || !neighborNode || !other) return;
  const Vec3 mine = transform().position();
  const Vec3 theirs = other->transform().position();
  platform::Tweens::Move(gameObject(), theirs, SwapSeconds())
      .SetEase(platform::Ease::Linear)
      .OnStart([this] { OnStartSwap(); })
      .OnComplete([this, forced] { OnCompleteSwap(forced); });
  platform::Tweens::Move(other->gameObject(), mine, SwapSeconds()).SetEase(platform::Ease::Linear);
}

void Item::OnStartSwap() {
  SetSortingOrder(*this, 1);
  if (auto* audio = AudioManager::instance()) audio->SwapAudio();
  Board* owner = board.get();
  if (!owner) return;
  owner->lockSwap = true;
  if (owner->hooks.hideHint) owner->hooks.hideHint();
  owner->dropTime = 1;
}

void Item::OnCompleteSwap(bool forced) {
  SetSortingOrder(*this, 0);
  Board* owner = board.get();
  Item* other = swapItem.get();
  if (!owner || !other || !node || !other->node) {
    // The partner went away during the animation: nothing to exchange, back to the slot.
    if (const Node* cell = node.get()) transform().localPosition = cell->SlotPosition();
    Reset();
    if (owner) owner->lockSwap = false;
    return;
  }
  SwapItem();
  const int m = MatchCount(*this);
  const int o = MatchCount(*other);
  const bool combo = IsCombo(*this, *other);

  if (!combo && m < 1 && o < 1) {
    const Configure* settings = Configure::instance();
    if (!forced && settings && settings->checkSwap) {
      const Vec3 mine = transform().position();
      const Vec3 theirs = other->transform().position();
      platform::Tweens::Move(gameObject(), theirs, SwapSeconds())
          .SetEase(platform::Ease::Linear)
          .OnStart([this] { OnStartSwapBack(); })
          .OnComplete([this] { OnCompleteSwapBack(); });
      platform::Tweens::Move(other->gameObject(), mine, SwapSeconds())
          .SetEase(platform::Ease::Linear);
      return;
    }
  }

  if (!forced) {
    owner->moveLeft -= 1;
    if (owner->hooks.decreaseMoves) owner->hooks.decreaseMoves(false);
  }

  if (combo) {
    RainbowDestroy(this, other);
    TwoColRowBreakerDestroy(this, other);
    TwoBombBreakerDestroy(this, other);
    TwoXBreakerDestory(this, other);
    ColRowBreakerAndBombBreakerDestroy(this, other);
    ColRowBreakerAndXBreakerDestroy(this, other);
    BombBreakerAndXBreakerDestroy(this, other);
    Reset();
    return;
  }

  // The moved piece's line takes precedence; a line of three, an L or a T is marked later, by
  // the resolution sequence.
  const Vec3 direction = transform().position() - other->transform().position();
  if (m == 4) {
    next = GetColRowBreaker(type, direction);
  } else if (o == 4) {
    other->next = GetColRowBreaker(other->type, direction);
  } else if (m > 4) {
    next = ITEM_TYPE::COOKIE_RAINBOW;
  } else if (o > 4) {
    other->next = ITEM_TYPE::COOKIE_RAINBOW;
  }
  owner->FindMatches();
  Reset();
}

void Item::OnStartSwapBack() {
  SetSortingOrder(*this, 1);
  if (auto* audio = AudioManager::instance()) audio->SwapBackAudio();
}

void Item::OnCompleteSwapBack() {
  SetSortingOrder(*this, 0);
  SwapItemBack();
  if (const Node* cell = node.get()) transform().localPosition = cell->SlotPosition();
  Reset();
  if (Board* owner = board.get()) {
    owner->lockSwap = false;
    if (owner->hooks.showHint) owner->hooks.showHint();
  }
}

void Item::SwapItem() {
  if (Item* other = swapItem.get()) Board::ExchangeCells(*this, *other);
}

void Item::SwapItemBack() {
  if (Item* other = swapItem.get()) Board::ExchangeCells(*this, *other);
}

// ---------------------------------------------------------------- Board: resolution

void Board::FindMatches() {
  StartSequence(DestroyMatches());
}

platform::Sequence Board::DestroyMatches() {
  matching += 1;
  // The scan that ends a pass's fall is the next pass's list: nothing changes in between. Its
  // picture of the board serves the pass's row scans too; it is taken again after each fall.
  std::optional<LineCells> cells(std::in_place, *this);
  std::vector<std::vector<Ref<Item>>> lists = cells->Matches(FIND_DIRECTION::NONE, 3);
  for (;;) {
    // Every line of three in a pass of four lines or more asks for the row lines again; they are
    // scanned again only after a piece began its destruction since the last scan, on the
    // picture without the pieces on their way out. Destroy changes nothing else a scan reads at
    // once (its effects start with its tween's first frame), and marking the next pieces changes
    // only their successors.
    std::vector<std::vector<Ref<Item>>> rowLines;
    bool rowLinesCurrent = false;
    for (const auto& match : lists) {
      if (match.size() == 3 && lists.size() >= 4) {
        if (!rowLinesCurrent) {
          cells->ForgetDestroyed();
          rowLines = cells->Matches(FIND_DIRECTION::ROW, 3);
        }
        rowLinesCurrent = true;
        SetBombBreakerOrXBreakerCombine(rowLines, *cells);
      }
      if (match.size() == 4) SetColRowBreakerCombine(match);
      if (match.size() >= 5) SetRainbowCombine(match);
      for (const Ref<Item>& piece : match) {
        if (!piece) continue;
        if (!piece->destroying) rowLinesCurrent = false;  // one already on its way out is left
        piece->Destroy(false);
      }
    }
    co_await platform::PollGameState([this] { return destroyingItems <= 0; });
    co_await platform::EndOfFrame();
    Drop();
    co_await platform::PollGameState([this] { return droppingItems <= 0; });
    co_await platform::EndOfFrame();
    cells.emplace(*this);
    lists = cells->Matches(FIND_DIRECTION::NONE, 3);
    if (!lists.empty() || CollectCollectible()) {
      // A collected piece left the board after the scan.
      if (lists.empty()) {
        cells.emplace(*this);
        lists = cells->Matches(FIND_DIRECTION::NONE, 3);
      }
      dropTime += 1;
      continue;
    }
    break;
  }
  co_await platform::PollGameState([this] { return flyingItems <= 0; });
  co_await platform::EndOfFrame();

  if (matching > 1) {
    // Another sequence is still running; the last one to finish decides.
    matching -= 1;
    co_return;
  }
  if (state == GAME_STATE::WAITING_USER_SWAP) co_await EndOfTurn();

  matching -= 1;
  SUGARFALL_ASSERT(matching >= 0, "more resolution sequences ended than started");
  const Configure* settings = Configure::instance();
  if (settings && dropTime >= settings->encouragingPopup &&
      state == GAME_STATE::WAITING_USER_SWAP && !showingInspiringPopup &&
      hooks.showInspiringPopup) {
    hooks.showInspiringPopup();
  }
  // Sequences started by this one's end of turn (a climbing or new gingerbread) may still run or
  // wait to unlock: only the last one unlocks. An earlier unlock would let a swap start under
  // them, and their own unlock would then clear the lock of that swap.
  ++unlockingSequences_;
  co_await platform::Wait(0.2f);
  --unlockingSequences_;
  SUGARFALL_ASSERT(unlockingSequences_ >= 0, "an unlock wait ended twice");
  if (matching == 0 && unlockingSequences_ == 0) lockSwap = false;
}

platform::Sequence Board::EndOfTurn() {
  const bool completed = IsLevelCompleted();
  if (!completed && moveLeft == 2 && hooks.offerMoreMoves) hooks.offerMoreMoves();
  if (moveLeft == 0) {
    if (hooks.winOrLose) hooks.winOrLose();
    co_return;
  }
  if (moveLeft < 0) co_return;
  if (completed) {
    if (hooks.preWinAutoPlay) hooks.preWinAutoPlay();
    co_return;
  }
  if (hooks.moveGingerbread && hooks.moveGingerbread()) {
    co_await platform::Wait(SwapSeconds());
    co_await platform::Wait(0.2f);
    FindMatches();
  }
  if (hooks.generateGingerbread && hooks.generateGingerbread()) {
    co_await platform::Wait(0.2f);
    FindMatches();
  }
  StartSequence(CheckHint());
}
