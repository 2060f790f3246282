/*
 * Fills the popup's labels and cake at start, while a sequence running over several frames lights
 * the stars and finally reveals the button row. Both read the score and stars from one board
 * reference, which Start looks up if it was not assigned. The buttons then meet in a single exit
 * path guarded by leaving_. What the map opens next is passed through Configure's autoPopup, which
 * must be written before that exit path runs.
 */
#include "board/screen/ui_win_popup.h"

#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "framework/core/rate_manager.h"
#include "framework/localization/localized_text.h"
#include "map/scene_transition.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "progress/config_life_counter.h"

using platform::GameObject;

namespace {

int CurrentLevel() {
  const LevelLoader* loader = LevelLoader::instance();
  return loader ? loader->level : 0;
}

void Star1Sound() {
  if (AudioManager* audio = AudioManager::instance()) audio->Star1Audio();
}
void Star2Sound() {
  if (AudioManager* audio = AudioManager::instance()) audio->Star2Audio();
}
void Star3Sound() {
  if (AudioManager* audio = AudioManager::instance()) audio->Star3Audio();
}

void Hide(platform::Component* component) {
  if (component) component->gameObject()->SetActive(false);
}

// Only looks up the amount to display; nothing is credited here. Star counts other than 1 to 3
// give 0, which Start shows as an empty label.
int BonusOf(int stars) {
  const Configure* configure = Configure::instance();
  if (!configure) return 0;
  return stars == 3   ? configure->bonus3Star
         : stars == 2 ? configure->bonus2Star
         : stars == 1 ? configure->bonus1Star
                      : 0;
}

}  // namespace

void UIWinPopup::Start() {
  // Must come before ShowStars is started and the score is read, as both use this reference. If no
  // board is found, the popup shows 0 points and no stars.
  if (!board) {
    GameObject* object = GameObject::Find("Board");
    board = object ? object->GetComponent<Board>() : nullptr;
  }
  const int level = CurrentLevel();
  if (auto* label = levelText.get()) {
    Orvex::LocalizedText::Set(*label, "level.title", {std::to_string(level)});
  }
  Hide(star1.get());
  Hide(star2.get());
  Hide(star3.get());
  StartSequence(ShowStars());
  if (auto* label = buttonText.get()) {
    // Hides the whole row, not just the label. ShowStars turns it back on as its last step, so any
    // early return added there would leave the player without buttons.
    if (GameObject* row = label->gameObject()->parent()) row->SetActive(false);
  }
  const int points = board ? board->score : 0;
  if (auto* label = scoreText.get()) {
    Orvex::LocalizedText::Set(*label, "win.score", {std::to_string(points)});
  }
  if (auto* label = bonusText.get()) {
    const int bonus = BonusOf(board ? board->star : 0);
    if (bonus > 0) {
      Orvex::LocalizedText::Set(*label, "win.bonus", {std::to_string(bonus)});
    } else {
      Orvex::LocalizedText::SetPlain(*label, "");
    }
  }
  if (auto* picture = cake.get()) {
    const LevelLoader* loader = LevelLoader::instance();
    picture->sprite = platform::Sprite(
        Configure::Cake("cake_" + std::to_string(loader ? loader->cake : 0) + "_4"));
  }
  const Configure* configure = Configure::instance();
  // On the last level there is no next one to offer, so the button's label changes to the close
  // text. Its click handler is not changed here.
  if (configure && level == configure->maxLevel) {
    if (auto* label = buttonText.get()) Orvex::LocalizedText::Set(*label, "common.close");
  }
  // The life spent on the level comes back with the win.
  ConfigLifeCounter::Shared().AddLifeForWin();
}

// The sound pointer is called unchecked, so it must not be null. A missing star image skips the
// sound and burst too, and a burst that cannot be created still leaves the star lit.
void UIWinPopup::ShowStar(platform::Image* star, void (*sound)()) {
  if (!star) return;
  star->gameObject()->SetActive(true);
  sound();
  if (GameObject* burst =
          platform::Resources::Instantiate(Configure::StarExplode(), star->gameObject())) {
    burst->transform().localPosition = platform::Vec3::Zero();
    // Behind the star it celebrates.
    burst->transform().SetAsFirstSibling();
  }
}

// Each earned star adds one delay: three stars light at about 0.5, 1.0 and 1.5 seconds. With one
// star or none, the sequence moves on after the first 0.5 seconds.
platform::Sequence UIWinPopup::ShowStars() {
  co_await platform::Wait(kStarDelay);
  const int stars = board ? board->star : 0;
  if (stars >= 1) ShowStar(star1.get(), Star1Sound);
  if (stars >= 2) {
    co_await platform::Wait(kStarDelay);
    ShowStar(star2.get(), Star2Sound);
  }
  if (stars >= 3) {
    co_await platform::Wait(kStarDelay);
    ShowStar(star3.get(), Star3Sound);
  }
  // The advert is the fallback for when no rating request was shown, so the two do not appear
  // together.
  if (!Orvex::RateManager::TryToShowRate()) {
    if (Board* played = board.get()) played->ShowAds();
  }
  if (auto* label = buttonText.get()) {
    if (GameObject* row = label->gameObject()->parent()) row->SetActive(true);
  }
}

void UIWinPopup::MapAutoPopup() {
  if (Configure* configure = Configure::instance()) configure->autoPopup = CurrentLevel() + 1;
}

void UIWinPopup::ShareScore(GameObject* shareObject) {
  if (shareObject) shareObject->SetActive(false);
}

void UIWinPopup::LeaveToMap() {
  if (leaving_) return;
  leaving_ = true;
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
  if (SceneTransition* fade = toMap.get()) fade->PerformTransition();
}

void UIWinPopup::NextButtonClick() {
  // Tested here as well as in LeaveToMap, because autoPopup is written first. After Replay on
  // level 7 has stored 7, a late press of Next would otherwise change it to 8 during the fade.
  if (leaving_) return;
  MapAutoPopup();
  LeaveToMap();
}

void UIWinPopup::ReplayButtonClick() {
  if (leaving_) return;
  if (Configure* configure = Configure::instance()) configure->autoPopup = CurrentLevel();
  LeaveToMap();
}

void UIWinPopup::CloseButtonClick() {
  // Leaves autoPopup as it was, so closing asks for no particular level's popup.
  LeaveToMap();
}
