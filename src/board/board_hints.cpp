// Hints: the checker that counts idle seconds before showing a possible move, the wiggle of the
// hint pieces, the three hint searches, and, when no move exists, the no-matches popup, the board
// sliding off the screen, the recolouring of the plain cookies and the slide back.
//
// One checker and one display run at a time (checkHintCall, showHintCall). While no move exists
// the checker holds NO_MATCHES_REGENERATING and lockSwap until the board is back in place.

#include <string>
#include <utility>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/invariant.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"

using platform::Ref;
using platform::Vec3;

namespace {

constexpr const char* kHintAnimation = "HintAnimation";
constexpr const char* kNoMatchesPopup = "NoMatchesdPopup(Clone)";
constexpr int kIdleSeconds = 10;  // full seconds without a fall before the hint shows
constexpr float kSlideSeconds = 0.5f;
// Recolouring passes before the board is taken as one that recolouring cannot give a move (for
// example a board without two movable plain cookies next to each other).
constexpr int kMaxRegeneratePasses = 50;

struct Offset {
  int di, dj;
};

// A move of one piece (the mover) into the cell X that completes a line of three with the two
// line cells; offsets are from X.
struct Pattern {
  Offset mover, line1, line2;
};

constexpr Pattern kPatterns[] = {
    {{1, 0}, {0, -1}, {0, -2}},   // 1  below, line to the left
    {{-1, 0}, {0, -1}, {0, -2}},  // 2  above, line to the left
    {{1, 0}, {0, 1}, {0, 2}},     // 3  below, line to the right
    {{-1, 0}, {0, 1}, {0, 2}},    // 4  above, line to the right
    {{0, 1}, {-1, 0}, {-2, 0}},   // 5  right, line upwards
    {{0, 1}, {1, 0}, {2, 0}},     // 6  right, line downwards
    {{0, -1}, {-1, 0}, {-2, 0}},  // 7  left, line upwards
    {{0, -1}, {1, 0}, {2, 0}},    // 8  left, line downwards
    {{0, -1}, {0, 1}, {0, 2}},    // 9  left, line to the right
    {{0, 1}, {0, -1}, {0, -2}},   // 10 right, line to the left
    {{-1, 0}, {1, 0}, {2, 0}},    // 11 above, line downwards
    {{1, 0}, {-1, 0}, {-2, 0}},   // 12 below, line upwards
};

bool IsRainbow(const Item& piece) {
  return piece.type == ITEM_TYPE::COOKIE_RAINBOW;
}

// The pieces a rainbow combines with when swapped; anything else makes no combo and no line.
bool IsRainbowPartner(const Item& piece) {
  return piece.IsCookie() || Item::IsBreaker(piece.type) || IsRainbow(piece);
}

bool HoldsMovable(const Node* cell) {
  return cell && cell->item && cell->item->Movable();
}

// Whether CheckHintNode would add the cell's piece; asked first so that a pattern builds its
// list only when all its cells qualify (most do not, and the list holds weak handles).
bool Qualifies(const Node* node, int color, bool needMove) {
  const Item* piece = node ? node->item.get() : nullptr;
  return piece && piece->color == color && piece->Matchable() && (!needMove || piece->Movable());
}

}  // namespace

// ---------------------------------------------------------------- entry points

void Board::ConnectHints() {
  hooks.hideHint = [this] { HideHint(); };
  hooks.showHint = [this] { StartSequence(ShowHint()); };
}

void Board::Hint() {
  StartSequence(CheckHint());
}

void Board::RestartHint() {
  checkHintCall = 0;
  Hint();
}

// ---------------------------------------------------------------- checker

platform::Sequence Board::CheckHint() {
  // One checker at a time.
  if (++checkHintCall > 1) {
    --checkHintCall;
    co_return;
  }
  const Configure* configure = Configure::instance();
  if (!configure || !configure->showHint || moveLeft < 1) {
    --checkHintCall;
    co_return;
  }
  // After moves are added the guard is reset and a new checker starts; an older one still
  // waiting then stops without touching the guard, so two never run side by side.
  const int run = ++hintCheckerRun_;
  auto superseded = [this, run] { return run != hintCheckerRun_; };
  auto release = [this, superseded] {
    if (!superseded() && checkHintCall > 0) --checkHintCall;
  };
  platform::Log::Debug(std::string("ResetHintTime = ") + (resetHintTime ? "true" : "false"));
  // Every fall pass sets resetHintTime, so the hint never shows while the board still moves.
  int idle = 0;
  do {
    co_await platform::Wait(1);
    if (superseded()) co_return;
    if (resetHintTime) {
      idle = 0;
      resetHintTime = false;
    }
    ++idle;
  } while (idle < kIdleSeconds);

  HideHint();
  co_await platform::PollGameState([this] { return state == GAME_STATE::WAITING_USER_SWAP; });
  co_await platform::PollGameState([this] { return !lockSwap; });
  if (superseded()) co_return;
  if (moveLeft < 1) {
    // The last move was spent meanwhile; the level end takes over.
    release();
    co_return;
  }

  if (GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor()) {
    StartSequence(ShowHint());
    release();
    co_return;
  }

  // No move exists.
  if (platform::GameObject::Find(kNoMatchesPopup)) {
    release();
    co_return;
  }
  state = GAME_STATE::NO_MATCHES_REGENERATING;
  lockSwap = true;
  if (AudioManager* audio = AudioManager::instance()) audio->PopupNoMatchesAudio();
  OpenPopup(noMatchesPopup);
  co_await platform::Wait(1);
  ClosePopup(kNoMatchesPopup);
  co_await platform::Wait(0.5f);

  // Off the screen to the left by one screen width while the cookies change.
  const Vec3 home = transform().position();
  Vec3 away = home;
  if (platform::Camera* camera = platform::Camera::main()) {
    away.x = -2 * camera->aspect() * camera->orthographicSize();
  }
  platform::Tweens::Move(gameObject(), away, kSlideSeconds).SetEase(platform::Ease::OutBack);
  co_await platform::Wait(kSlideSeconds);

  NoMoveRegenerate();
  int passes = 1;
  bool found = GetHintByColor();
  while (!found && passes < kMaxRegeneratePasses) {
    NoMoveRegenerate();
    ++passes;
    co_await platform::EndOfFrame();
    found = GetHintByColor();
  }
  if (!found) found = PlaceRescueRainbow();
  hintItems.clear();

  platform::Tweens::Move(gameObject(), home, kSlideSeconds).SetEase(platform::Ease::OutBack);
  co_await platform::Wait(kSlideSeconds);
  transform().SetPosition(home);

  state = GAME_STATE::WAITING_USER_SWAP;
  if (found || !GetMatches(FIND_DIRECTION::NONE, 3).empty()) {
    // Resolves any line the recolouring made; its end of turn starts the checker again.
    FindMatches();
  } else {
    // Nothing to resolve and still no move: the player keeps the board (boosters still work);
    // the checker runs again after the next turn instead of looping here.
    platform::Log::Warning("no move can be made on this board, even after recolouring it " +
                           std::to_string(passes) + " times");
    lockSwap = false;
  }
  release();
}

bool Board::PlaceRescueRainbow() {
  for (const Ref<Node>& entry : nodes) {
    const Node* cell = entry.get();
    Item* piece = cell ? cell->item.get() : nullptr;
    if (!piece || !piece->IsCookie() || !piece->Movable()) continue;
    for (const Node* around : {cell->LeftNeighbor(), cell->RightNeighbor(), cell->TopNeighbor(),
                               cell->BottomNeighbor()}) {
      if (!HoldsMovable(around) || !IsRainbowPartner(*around->item)) continue;
      platform::Log::Info("no recolouring gives a move; a rainbow is placed at row " +
                          std::to_string(cell->i) + ", column " + std::to_string(cell->j));
      PlaceEffect(Configure::RainbowExplosion(), piece->transform().position(), 0, 0);
      if (AudioManager* audio = AudioManager::instance()) audio->RainbowAudio();
      piece->ChangeToRainbow();
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- display

platform::Sequence Board::ShowHint() {
  if (++showHintCall > 1) {
    --showHintCall;
    co_return;
  }
  const Configure* configure = Configure::instance();
  if (!configure || !configure->showHint) {
    --showHintCall;
    co_return;
  }
  co_await platform::PollGameState([this] { return state == GAME_STATE::WAITING_USER_SWAP; });
  co_await platform::PollGameState([this] { return !lockSwap; });

  // Only the hint pieces wiggle; every other piece stands upright.
  platform::Tweens::Kill(kHintAnimation);
  for (const Ref<Item>& piece : GetListItems()) {
    if (piece) piece->transform().localRotation = 0;
  }
  bool anyHint = false;
  for (const Ref<Item>& piece : hintItems) {
    if (!piece) continue;
    anyHint = true;
    Ref<Item> wiggling = piece;
    platform::Tweens::ShakeRotation(piece->gameObject(), 1, 50)
        .SetEase(platform::Ease::OutBack)
        .SetId(kHintAnimation)
        .OnComplete([this, wiggling] { OnCompleteShowHint(wiggling); });
  }
  if (anyHint) co_await platform::Wait(1.5f);
  --showHintCall;
  SUGARFALL_ASSERT(showHintCall >= 0, "the hint display's guard was released twice");
  // The hint repeats every cycle until the board changes.
  StartSequence(CheckHint());
}

void Board::OnCompleteShowHint(Ref<Item> item) {
  if (Item* piece = item.get()) platform::Tweens::Rotate(piece->gameObject(), 0, 0.2f);
}

void Board::HideHint() {
  platform::Tweens::Kill(kHintAnimation);
  for (const Ref<Item>& piece : hintItems) {
    if (piece) platform::Tweens::Rotate(piece->gameObject(), 0, 0.2f);
  }
  hintItems.clear();
}

// ---------------------------------------------------------------- searches

bool Board::GetHintByRainbowItem() {
  hintItems.clear();
  for (const Ref<Node>& entry : nodes) {
    const Node* cell = entry.get();
    Item* piece = cell ? cell->item.get() : nullptr;
    if (!piece || !IsRainbow(*piece) || !piece->Movable()) continue;
    for (const Node* around : {cell->LeftNeighbor(), cell->RightNeighbor(), cell->TopNeighbor(),
                               cell->BottomNeighbor()}) {
      // A rainbow next to only marshmallows, gingerbreads or collectibles has no move.
      if (HoldsMovable(around) && IsRainbowPartner(*around->item)) {
        hintItems.push_back(piece);
        return true;
      }
    }
  }
  return false;
}

bool Board::GetHintByBreaker() {
  hintItems.clear();
  for (const Ref<Node>& entry : nodes) {
    const Node* cell = entry.get();
    Item* piece = cell ? cell->item.get() : nullptr;
    if (!piece || !Item::IsBreaker(piece->type) || !piece->Movable()) continue;
    for (const Node* around : {cell->LeftNeighbor(), cell->RightNeighbor(), cell->TopNeighbor(),
                               cell->BottomNeighbor()}) {
      if (HoldsMovable(around) && Item::IsBreaker(around->item->type)) {
        hintItems.push_back(around->item);
        hintItems.push_back(piece);
        return true;
      }
    }
  }
  return false;
}

void Board::CheckHintNode(const Node* node, int color, bool needMove) {
  if (!node || !node->item) return;
  Item* piece = node->item.get();
  if (piece->color != color || !piece->Matchable()) return;
  if (needMove && !piece->Movable()) return;
  hintItems.push_back(piece);
}

bool Board::GetHintByColor() {
  hintItems.clear();
  LevelLoader* loader = LevelLoader::instance();
  if (!loader) return false;
  for (int color : Shuffle(loader->usingColors)) {
    for (int c = 0; c < columns(); ++c) {
      for (int r = 0; r < rows(); ++r) {
        const Node* x = GetNode(r, c);
        if (!HoldsMovable(x)) continue;
        if (FindLineHint(r, c, color) || FindMiddleHint(*x, color)) return true;
      }
    }
  }
  hintItems.clear();
  return false;
}

bool Board::FindLineHint(int r, int c, int color) {
  for (const Pattern& p : kPatterns) {
    const Node* line1 = GetNode(r + p.line1.di, c + p.line1.dj);
    if (!Qualifies(line1, color, false)) continue;
    const Node* line2 = GetNode(r + p.line2.di, c + p.line2.dj);
    if (!Qualifies(line2, color, false)) continue;
    const Node* mover = GetNode(r + p.mover.di, c + p.mover.dj);
    if (!Qualifies(mover, color, true)) continue;
    hintItems.clear();
    CheckHintNode(mover, color, true);
    CheckHintNode(line1, color, false);
    CheckHintNode(line2, color, false);
    if (hintItems.size() == 3) return true;
  }
  return false;
}

bool Board::FindMiddleHint(const Node& x, int color) {
  hintItems.clear();
  const Node* around[4] = {x.LeftNeighbor(), x.RightNeighbor(), x.TopNeighbor(),
                           x.BottomNeighbor()};
  const int partners = Qualifies(around[0], color, false) + Qualifies(around[1], color, false) +
                       Qualifies(around[2], color, false) + Qualifies(around[3], color, false);
  if (partners < 3) return false;
  Item* added[4] = {};
  for (int k = 0; k < 4; ++k) {
    const size_t before = hintItems.size();
    CheckHintNode(around[k], color, false);
    if (hintItems.size() > before) added[k] = hintItems.back().get();
  }
  if (hintItems.size() == 3) {
    // Two opposite pieces and one mover: the side piece is the first added, the vertical one the
    // third.
    const int h = (added[0] != nullptr) + (added[1] != nullptr);
    const int v = (added[2] != nullptr) + (added[3] != nullptr);
    return (v == 2 && hintItems[0]->Movable()) || (h == 2 && hintItems[2]->Movable());
  }
  if (hintItems.size() != 4) return false;
  // Pieces on all four sides: any movable one completes the line of the two across from it.
  Item* left = added[0];
  Item* right = added[1];
  Item* top = added[2];
  Item* bottom = added[3];
  std::vector<Ref<Item>> hint;
  if (left->Movable()) {
    hint = {left, top, bottom};
  } else if (right->Movable()) {
    hint = {right, top, bottom};
  } else if (top->Movable()) {
    hint = {left, right, top};
  } else if (bottom->Movable()) {
    hint = {left, right, bottom};
  }
  if (hint.empty()) return false;
  hintItems = std::move(hint);
  return true;
}

std::vector<int>& Board::Shuffle(std::vector<int>& list) {
  for (size_t n = list.size(); n >= 2; --n) {
    const size_t k = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(n)));
    std::swap(list[k], list[n - 1]);
  }
  return list;
}

// ---------------------------------------------------------------- regeneration

void Board::NoMoveRegenerate() {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return;
  for (const Ref<Item>& entry : GetListItems()) {
    Item* piece = entry.get();
    if (!piece || !piece->Movable() || !piece->IsCookie()) continue;
    const int color = loader->RandomColor();
    if (!kinds::IsValidColor(color)) continue;
    piece->color = color;
    piece->ChangeSpriteAndType(color);
  }
}
