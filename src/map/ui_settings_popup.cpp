/*
 * Handles the buttons of the in-level settings popup. Both ways out of the level go through
 * GoToMap and its transition, while closing hands input back to the board.
 */
#include "map/ui_settings_popup.h"

#include "board/board.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "map/animated_button.h"
#include "map/click_sound.h"
#include "map/scene_transition.h"

void UISettingsPopup::GoToMap(AnimatedButton* animatedButton) {
  if (animatedButton) animatedButton->interactable = false;
  click_sound::Play();
  if (auto* fade = toMap.get()) fade->PerformTransition();
}

void UISettingsPopup::Replay(AnimatedButton* animatedButton) {
  Configure* configure = Configure::instance();
  LevelLoader* loader = LevelLoader::instance();
  // Recorded before the fade starts, so the map finds the level to reopen.
  if (configure && loader) configure->autoPopup = loader->level;
  GoToMap(animatedButton);
}

void UISettingsPopup::CloseButtonClick() {
  click_sound::Play();
  // The board is found by its object name; without it only the click sounds.
  if (auto* object = platform::GameObject::Find("Board")) {
    if (auto* board = object->GetComponent<Board>()) board->ResumeAfterPopup();
  }
}

void UISettingsPopup::ButtonClickAudio() {
  click_sound::Play();
}
