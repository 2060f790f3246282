#include "board/screen/ui_top.h"

#include <string>

#include "board/board.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "framework/localization/localized_text.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_space.h"

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr float kCakePunchSeconds = 2.0f;
const Vec3 kCakePunch{0.5f, 0.5f, 0};

void TurnGold(const platform::Ref<platform::Image>& star) {
  if (auto* image = star.get()) image->sprite = platform::Sprite(Configure::ProgressGoldStar());
}

Board* FindBoard() {
  GameObject* object = GameObject::Find("Board");
  return object ? object->GetComponent<Board>() : nullptr;
}

}  // namespace

std::string UITop::CakeSprite(const std::string& stageSuffix) {
  const LevelLoader* loader = LevelLoader::instance();
  const int number = loader ? loader->cake : 0;
  return Configure::Cake("cake_" + std::to_string(number) + stageSuffix);
}

void UITop::Start() {
  const LevelLoader* loader = LevelLoader::instance();
  const Configure* configure = Configure::instance();
  if (auto* label = levelText.get()) {
    Orvex::LocalizedText::Set(*label, "level.title", {std::to_string(loader ? loader->level : 0)});
  }
  if (auto* label = scoreText.get()) label->text = "0";
  moves = loader ? loader->moves : 0;
  // The five-moves begin booster gives the board the same extra moves while it is built.
  if (configure && configure->beginFiveMoves) moves += configure->plusMoves;
  if (auto* label = movesText.get()) label->text = std::to_string(moves);
  star1 = loader ? loader->score1Star : 0;
  star2 = loader ? loader->score2Star : 0;
  star3 = loader ? loader->score3Star : 0;
  if (auto* bar = progess.get()) bar->fillAmount = 0;
  if (auto* picture = cake.get()) picture->sprite = platform::Sprite(CakeSprite("_1"));
}

// [SECTION] Score counter.

void UITop::UpdateScoreAmount(int score) {
  // Without presentation there is nothing to show on the way, and nothing waits for a count-up:
  // its end is shown at once, which spares a sequence and a frame of its own at its end.
  if (!Configure::ShowsPresentation()) {
    ShowScore(score);
    return;
  }
  StartSequence(StartUpdateScore(score));
}

platform::Sequence UITop::StartUpdateScore(int target) {
  // Counts up over the frames whose times add up to the duration.
  co_await platform::WaitFrameTime(duration, [this, target](float t) {
    if (auto* label = scoreText.get()) {
      const float shown =
          static_cast<float>(start) + static_cast<float>(target - start) * t / duration;
      label->text = std::to_string(static_cast<int>(shown));
    }
  });
  ShowScore(target);
}

void UITop::ShowScore(int score) {
  start = score;
  if (auto* label = scoreText.get()) label->text = std::to_string(score);
}

// [SECTION] Progress bar and stars.

void UITop::UpdateProgressBar(int score) {
  const float s = static_cast<float>(score);
  if (score < star1) {
    progress = s / static_cast<float>(star1) * progress1;
  } else if (score < star2) {
    progress = progress1 + (s - static_cast<float>(star1)) / static_cast<float>(star2 - star1) *
                               (progress2 - progress1);
    Celebrate(greeting1, "_2", progressStar1);
  } else if (score < star3) {
    progress = progress2 + (s - static_cast<float>(star2)) / static_cast<float>(star3 - star2) *
                               (progress3 - progress2);
    GildSkipped(greeting1, progressStar1);
    Celebrate(greeting2, "_3", progressStar2);
  } else {
    progress = progress3;
    GildSkipped(greeting1, progressStar1);
    GildSkipped(greeting2, progressStar2);
    Celebrate(greeting3, "_4", progressStar3);
  }
  if (!Configure::ShowsPresentation()) {
    ShowProgress(progress);
    return;
  }
  StartSequence(StartUpdateProgress(progress));
}

void UITop::Celebrate(bool& greeting, const char* stage,
                      const platform::Ref<platform::Image>& star) {
  if (greeting) return;
  greeting = true;
  if (auto* picture = cake.get()) {
    picture->sprite = platform::Sprite(CakeSprite(stage));
  }
  if (auto* picture = cake.get(); picture && Configure::ShowsPresentation()) {
    GameObject* object = picture->gameObject();
    // A punch still springing back ends at its rest scale first, so the cake never grows.
    platform::Tweens::Kill(object, /*complete=*/true);
    platform::Tweens::PunchScale(object, kCakePunch, kCakePunchSeconds);
  }
  GoldStar(star);
}

void UITop::GildSkipped(bool& greeting, const platform::Ref<platform::Image>& star) {
  // A score that jumps over a star still earned it: the star turns gold, without a cake stage
  // of its own (the band reached shows its stage).
  if (greeting) return;
  greeting = true;
  GoldStar(star);
}

void UITop::GoldStar(const platform::Ref<platform::Image>& star) {
  // The star turns gold when the bar reaches it; without presentation the bar is there at once.
  if (!Configure::ShowsPresentation()) {
    TurnGold(star);
    return;
  }
  StartSequence(Star2Gold(star));
}

platform::Sequence UITop::Star2Gold(platform::Ref<platform::Image> progressStar) {
  co_await platform::Wait(duration);
  TurnGold(progressStar);
}

platform::Sequence UITop::StartUpdateProgress(float target) {
  const float from = progess ? progess->fillAmount : 0;
  co_await platform::WaitFrameTime(duration, [this, from, target](float t) {
    if (auto* bar = progess.get()) bar->fillAmount = from + (target - from) * t / duration;
  });
  ShowProgress(target);
}

void UITop::ShowProgress(float fill) {
  if (auto* bar = progess.get()) bar->fillAmount = fill;
}

// [SECTION] Moves counter.

void UITop::RingAtMoves() {
  platform::Text* label = movesText.get();
  if (!label || !Configure::ShowsPresentation()) return;
  GameObject* ring =
      platform::Resources::Instantiate(Configure::RingExplosion(), label->gameObject()->parent());
  if (!ring) return;
  ring->transform().SetPosition(label->transform().position());
}

void UITop::DecreaseMoves(bool effect) {
  if (effect) RingAtMoves();
  if (moves >= 1) {
    moves -= 1;
    if (auto* label = movesText.get()) label->text = std::to_string(moves);
  }
}

void UITop::Set5Moves() {
  RingAtMoves();
  const Board* board = FindBoard();
  moves = board ? board->moveLeft : moves;
  if (auto* label = movesText.get()) label->text = std::to_string(moves);
}

Vec3 UITop::MovesWorldPosition() const {
  const platform::Text* label = movesText.get();
  return label ? platform::WorldPositionOfUI(*label->gameObject()) : Vec3();
}
