#include "map/ui_settings.h"

#include "board/board.h"
#include "map/click_sound.h"
#include "map/popup_opener.h"

void UISettings::SettingsClick() {
  Board* b = board.get();
  if (!b || b->state != GAME_STATE::WAITING_USER_SWAP) return;
  click_sound::Play();
  if (auto* opener = settingsPopup.get()) opener->OpenPopup();
  b->state = GAME_STATE::OPENING_POPUP;
}
