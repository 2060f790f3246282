// The one way a piece leaves the board: Destroy starts a shrink of destroyTime seconds whose first
// frame runs the side effects and the explosion (OnStartDestroy) and whose last frame scores,
// leaves the successor in the cell and removes the piece (OnCompleteDestroy).

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/invariant.h"
#include "platform/tween.h"

namespace {

float DestroySeconds() {
  const Configure* settings = Configure::instance();
  return settings ? settings->destroyTime : 0.2f;
}

}  // namespace

void Item::Destroy(bool forced) {
  if (IsCollectible() && !forced) return;
  if (destroying) return;
  destroying = true;
  Node* cell = node.get();
  if (cell && cell->cage) {
    // The cage takes the hit; CageExplode clears `destroying` again after destroyTime.
    cell->CageExplode();
    return;
  }
  if (Board* owner = board.get()) owner->destroyingItems += 1;
  platform::Tweens::Scale(gameObject(), platform::Vec3::Zero(), DestroySeconds())
      .SetEase(platform::Ease::Linear)
      .OnStart([this] { OnStartDestroy(); })
      .OnComplete([this] { OnCompleteDestroy(); });
}

void Item::OnStartDestroy() {
  Board* owner = board.get();
  if (Node* cell = node.get()) cell->WaffleExplode();
  if (owner) {
    owner->CollectItem(this);
    owner->DestroyNeighborItems(this);
  }
  switch (effect) {
    case BREAKER_EFFECT::NORMAL:
      ExplodeByKind();
      break;
    case BREAKER_EFFECT::BIG_ROW_BREAKER:
      BigRowBreakerExplosion();
      break;
    case BREAKER_EFFECT::BIG_COLUMN_BREAKER:
      BigColumnBreakerExplosion();
      break;
    case BREAKER_EFFECT::CROSS:
      CrossBreakerExplosion();
      break;
    case BREAKER_EFFECT::CROSS_X_BREAKER:
      CrossXBreakerExplosion();
      break;
    case BREAKER_EFFECT::BOMB_X_BREAKER:
      BombXBreakerExplosion();
      break;
    case BREAKER_EFFECT::NONE:
      break;
  }
}

void Item::ExplodeByKind() {
  if (IsCookie()) {
    CookieExplosion();
  } else if (IsGingerbread()) {
    GingerbreadExplosion();
  } else if (IsMarshmallow()) {
    MarshmallowExplosion();
  } else if (IsChocolate()) {
    ChocolateExplosion();
  } else if (IsRockCandy()) {
    RockCandyExplosion();
  } else if (IsCollectible()) {
    CollectibleExplosion();
  } else if (IsBombBreaker(type)) {
    BombBreakerExplosion();
  } else if (IsXBreaker(type)) {
    XBreakerExplosion();
  } else if (type == ITEM_TYPE::COOKIE_RAINBOW) {
    RainbowExplosion();
  } else if (IsColumnBreaker(type)) {
    ColumnBreakerExplosion();
  } else if (IsRowBreaker(type)) {
    RowBreakerExplosion();
  }
}

void Item::OnCompleteDestroy() {
  Board* owner = board.get();
  if (owner) {
    const Configure* settings = Configure::instance();
    const int perPiece = !settings ? 0
                         : owner->state == GAME_STATE::PRE_WIN_AUTO_PLAYING
                             ? settings->finishedScoreItem
                             : settings->scoreItem;
    // Counted wide and held at the largest score, so a long cascade at a high piece score
    // cannot wrap the score negative (and a win to 0 stars).
    const int64_t gained = int64_t{owner->dropTime} * perPiece;
    owner->score = static_cast<int>(std::clamp<int64_t>(int64_t{owner->score} + gained, 0,
                                                        std::numeric_limits<int32_t>::max()));
    if (owner->hooks.updateScore) owner->hooks.updateScore(owner->score);
  }

  Node* cell = node.get();
  if (cell && cell->item.get() == this) cell->item.reset();
  // A cell that already holds another piece keeps it; the successor would orphan it.
  if (cell && !cell->item) {
    if (next == ITEM_TYPE::NONE) {
      if (IsChocolate() && type != ITEM_TYPE::CHOCOLATE_1_LAYER) {
        cell->GenerateItem(kinds::FromValue(kinds::Value(type) - 1));
      }
    } else {
      if (nextSound) PlayCreationSound(next);
      cell->GenerateItem(next);
    }
  }

  if (owner && destroying) owner->destroyingItems -= 1;
  if (owner && dropping) owner->droppingItems -= 1;
  SUGARFALL_ASSERT(!owner || (owner->destroyingItems >= 0 && owner->droppingItems >= 0),
                   "a piece ended a destruction or a fall the board never counted");
  dropping = false;
  // A fall still under way must not report back for a piece that is gone.
  platform::Tweens::Kill(gameObject());
  platform::GameObject::Destroy(gameObject());
}

void Item::PlayCreationSound(ITEM_TYPE created) {
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  if (IsBombBreaker(created) || IsXBreaker(created)) {
    audio->BombBreakerAudio();
  } else if (IsColumnBreaker(created) || IsRowBreaker(created)) {
    audio->ColRowBreakerAudio();
  } else if (created == ITEM_TYPE::COOKIE_RAINBOW) {
    audio->RainbowAudio();
  }
}

platform::Sequence Item::ResetDestroying() {
  co_await platform::Wait(DestroySeconds());
  destroying = false;
}
