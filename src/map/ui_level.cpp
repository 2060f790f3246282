/*
 * Turns the opened level kept in GameData into the look and behaviour of one map button. Start
 * fixes the level number, and UpdateState compares it with the opened level to set the status,
 * sprites and button state. LevelClick later relies on that status, so UpdateState must run again
 * when the opened level changes. A click passes the level on through the shared LevelLoader.
 */
#include "map/ui_level.h"

#include <string>

#include "board/configure.h"
#include "board/level_loader.h"
#include "map/animated_button.h"
#include "map/click_sound.h"
#include "map/popup_opener.h"
#include "map/ui_animator.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "progress/game_data.h"

using platform::GameObject;

namespace {

// Without game data level 1 counts as opened, so its button is still playable.
int OpenedLevel() {
  GameData* data = GameData::instance();
  return data ? data->GetOpendedLevel() : 1;
}

int MaxLevel() {
  Configure* configure = Configure::instance();
  return configure ? configure->maxLevel : 100;
}

}  // namespace

void UILevel::Start() {
  level = transform().GetSiblingIndex();
  if (auto* label = number.get()) label->text = std::to_string(level);
  UpdateState();
}

void UILevel::UpdateState() {
  const int opened = OpenedLevel();
  // With level 5 opened, button 4 becomes OPENED, 5 CURRENT and 6 LOCKED.
  if (level == opened) {
    status = MAP_LEVEL_STATUS::CURRENT;
    SetButtonEnabled(true);
    if (auto* image = background.get()) image->sprite = currentBackgroundSprite;
    // The last level can hold stars while it is still the opened one, so its stars are drawn here
    // too.
    if (level == MaxLevel()) DrawStars();
    PlacePerson();
  } else if (level < opened) {
    status = MAP_LEVEL_STATUS::OPENED;
    if (auto* image = background.get()) image->sprite = openedBackgroundSprite;
    SetButtonEnabled(true);
    DrawStars();
  } else {
    status = MAP_LEVEL_STATUS::LOCKED;
    if (auto* image = background.get()) image->sprite = lockedBackgroundSprite;
    SetButtonEnabled(false);
    for (auto* star : {star1.get(), star2.get(), star3.get()}) {
      if (star) star->gameObject()->SetActive(false);
    }
  }
}

void UILevel::SetButtonEnabled(bool enabled) {
  GameObject* object = button.get();
  if (!object) return;
  if (auto* animator = object->GetComponent<UiAnimator>()) animator->SetEnabled(enabled);
  if (auto* animated = object->GetComponent<AnimatedButton>()) animated->SetEnabled(enabled);
}

// With no stars the images keep the sprites they have; with 2 they become gold, gold, grey.
void UILevel::DrawStars() {
  GameData* data = GameData::instance();
  const int stars = data ? data->GetLevelStar(level) : 0;
  if (stars <= 0) return;
  platform::Image* images[] = {star1.get(), star2.get(), star3.get()};
  for (int i = 0; i < 3; ++i) {
    if (images[i]) images[i]->sprite = i < stars ? starGoldSprite : starGreySprite;
  }
}

void UILevel::PlacePerson() {
  GameObject* person = GameObject::Find(kPersonName);
  if (!person) return;
  // The old bob must end before the marker moves, or it would keep driving the marker around its
  // former place.
  platform::Tweens::Kill(kPersonBobId);
  person->SetParent(gameObject()->parent());
  // A button at local x 150 gets the marker 92 units to its left; one at 0 or -150 gets it to its
  // right.
  const float side = transform().localPosition.x > 0 ? -kPersonSide : kPersonSide;
  person->transform().SetPosition(transform().position() + platform::Vec3{side, kPersonHeight, 0});
  person->transform().SetAsLastSibling();  // drawn over the buttons
  // Read only after the new parent and position are set, since the bob runs between this point and
  // 20 units above it.
  const platform::Vec3 start = person->transform().localPosition;
  platform::Tweens::MoveLocal(person, start + platform::Vec3{0, kPersonBob, 0}, 1.0f)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Yoyo)
      .SetId(kPersonBobId);
}

void UILevel::LevelClick() {
  click_sound::Play();
  if (status == MAP_LEVEL_STATUS::LOCKED) return;
  // A quick second tap lands before the first popup covers the map: one popup is enough.
  if (GameObject::Find("LevelPopup(Clone)")) return;
  // The loader must hold this level before the popup opens, because UILevelPopup::Start reads the
  // level number and its data from there.
  if (LevelLoader* loader = LevelLoader::instance()) {
    loader->level = level;
    loader->LoadLevel(false);
  }
  if (auto* opener = levelPopup.get()) opener->OpenPopup();
}
