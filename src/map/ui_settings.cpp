#include "map/ui_settings.h"

#include "board/board.h"
#include "map/back_key.h"
#include "map/click_sound.h"
#include "map/popup_opener.h"

void UISettings::SettingsClick() {
  Board* b = board.get();
  // Only a settled board: a popup opened under a running cascade would take the state the end of
  // the turn waits for, and the level would never end.
  if (!b || !b->IsSettled()) return;
  click_sound::Play();
  if (auto* opener = settingsPopup.get()) opener->OpenPopup();
  b->PauseForPopup();
}

void UISettings::Update() {
  if (!back_key::Pressed()) return;
  if (!back_key::CloseTopmostPopup()) SettingsClick();
}
